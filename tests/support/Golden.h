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

// The frame as the player would see it now, at the window's size, written to a temporary PNG whose
// path is returned; and two such pictures compared as a golden picture is.
std::string ShotNow(qm::World& world, const std::string& name);
void ExpectSamePicture(const std::string& shot, const std::string& other, const std::string& name);
