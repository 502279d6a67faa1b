#include "scene/ArtKit.h"

#include "platform/Sprite.h"

namespace ArtKit {

void RegisterSprites() {
    auto& lib = qm::SpriteLibrary::Get();
    if (lib.Find("ui/white")) return;
    qm::Sprite white{"ui/white", 8, 8};
    white.paint = [](qm::Painter& p) { p.Clear(qm::Color::White()); };
    lib.Add(white);
}

}  // namespace ArtKit
