#pragma once
// A sprite is a named picture with a natural size; the renderer finds its pixels by name.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Painter.h"

namespace qm {

struct Sprite {
    std::string name;
    int width = 0;  // natural size in pixels
    int height = 0;
    float pixelsPerUnit = 100.0f;  // world sprites: pixels per world unit
    Vec2 pivot{0.5f, 0.5f};
    // Nine-slice borders in pixels (left, bottom, right, top); 0 = drawn stretched as a whole.
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
    // Draws the picture at its natural size; the renderer calls it once and keeps the texture.
    std::function<void(Painter&)> paint;
    bool sliced() const { return borderL > 0 || borderB > 0 || borderR > 0 || borderT > 0; }
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

// All sprites the game knows, by name. The art kit fills it at start-up; each running game keeps
// its own (Engine::sprites).
class SpriteLibrary {
public:
    // The current running game's.
    static SpriteLibrary& Get();
    SpritePtr Add(Sprite s);
    SpritePtr Find(const std::string& name) const;
    // Missing names get a visible placeholder so that a typo shows on screen instead of crashing.
    SpritePtr FindOrPlaceholder(const std::string& name);
    const std::map<std::string, SpritePtr>& all() const { return sprites_; }
    void Clear() { sprites_.clear(); }

private:
    std::map<std::string, SpritePtr> sprites_;
};

}  // namespace qm
