#pragma once
// What the player sees, compared with golden pictures. Font hinting and rounding may move edge
// pixels, so a picture matches when almost every pixel is close and the average difference is small.
// Regenerate on purpose with QUILL_UPDATE_GOLDENS=1.
#include <string>

namespace qm {
class World;
}

// Renders the world as the player would see it at w x h and compares it with tests/golden/<name>.png.
void ExpectLooksLike(qm::World& world, const std::string& name, int w = 540, int h = 960);
