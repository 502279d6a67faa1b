/*
 * Copies the renderer's output into a surface, makes it opaque and writes it as a PNG through
 * SDL_image, which is loaded at run time. The picture goes to a side file and is renamed onto the
 * requested path as the last step. Until then a failure leaves a file already at that path as it
 * was.
 */
#include "platform/sdl/SdlScreenshot.h"

#include <SDL2/SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/sdl/LazyLib.h"

namespace qm {

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (path.empty()) return fail("no file name given for the screenshot");
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return fail("there is no frame to save");
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!shot) return fail(std::string("cannot allocate the screenshot: ") + SDL_GetError());
    // This reads the current render target, so it belongs after the drawing and before the
    // present: SDL does not promise what the back buffer holds after one.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
        return fail(std::string("cannot read the frame back: ") + SDL_GetError());
    // The screen is opaque whatever alpha the back buffer kept.
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad them beyond w * 4.
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + static_cast<ptrdiff_t>(y) * shot->pitch);
        for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
    }
    // SDL_image and its codecs are opened for the first screenshot only.
    static LazyLib image("libSDL2_image-2.0.so.0");
    // Looked up once per process: a null result is kept too, so later calls fail without another
    // try.
    static const auto savePng = image.Get<decltype(&::IMG_SavePNG)>("IMG_SavePNG");
    if (!savePng) return fail("cannot write '" + path + "': " + image.error());
    const std::string tmp = path + ".part";
    if (savePng(shot.get(), tmp.c_str()) != 0) {
        std::remove(tmp.c_str());
        return fail("cannot write '" + path + "': " + IMG_GetError());
    }
    // The side file lies in the same directory, so this is a rename within one file system and not
    // a copy.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return fail("cannot write '" + path + "'");
    }
    return true;
}

}  // namespace qm
