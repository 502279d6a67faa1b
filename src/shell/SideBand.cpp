/*
 * Sizes and places an Image over the strip between the canvas edge and the window edge, again on
 * each Update.
 */
#include "shell/SideBand.h"

#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/World.h"

void SideBand::Apply() {
    auto* img = gameObject() ? gameObject()->GetComponent<qm::Image>() : nullptr;
    if (!img) return;
    const qm::Input& in = gameObject()->world().input();
    const float halfGame = qm::Input::kCanvasW * 0.5f;
    const float width = in.CanvasHalfWidthOfWindow() - halfGame;
    img->enabled = width > 0.5f;
    if (!img->enabled) return;
    const float k = in.CanvasScale();
    const float height = static_cast<float>(in.windowHeight()) / k;
    img->size = {width, height};
    // The centre lies half a band past the game's edge: halfGame 500 and width 100 give 550, times
    // side.
    transform().SetLocalPosition({side * (halfGame + width * 0.5f), 0, 0});
}
