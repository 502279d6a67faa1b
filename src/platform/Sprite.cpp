/*
 * Keeps immutable sprites by name and hands out shared pointers to them.
 */
#include "platform/Sprite.h"

#include "platform/Engine.h"

namespace qm {

SpriteLibrary& SpriteLibrary::Get() { return Engine::Get().sprites; }

SpritePtr SpriteLibrary::Add(Sprite s) {
    auto p = std::make_shared<const Sprite>(std::move(s));
    // A repeated name replaces the entry; pointers handed out earlier keep the old sprite.
    sprites_[p->name] = p;
    return p;
}

SpritePtr SpriteLibrary::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

SpritePtr SpriteLibrary::FindOrPlaceholder(const std::string& name) {
    if (auto s = Find(name)) return s;
    // The placeholder is stored, so later lookups find it too.
    return Add(Sprite{name, 64, 64, 100.0f, {0.5f, 0.5f}});
}

}  // namespace qm
