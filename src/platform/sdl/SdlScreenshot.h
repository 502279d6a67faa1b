#pragma once
#include <SDL2/SDL.h>

#include <string>

namespace qm {

// Writes what `renderer` drew last as an opaque PNG, replacing `path` only once the file is
// complete. False with *error set when there is no frame or the file cannot be written.
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* error = nullptr);

}  // namespace qm
