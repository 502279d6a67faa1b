// Lays every sprite of the art kit out on contact sheets (PNG), to be looked at:
//   quill_contact_sheets DIR      (make sheets DIR=...)
// Sprites are grouped by the folder of their name; the very big ones get pages of their own.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/LocalizationPackage.h"
#include "platform/Sprite.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/TextRenderer.h"
#include "scene/ArtKit.h"

namespace {

// "item/10_old" sorts after "item/9_old": numbers compare by value.
bool NaturalLess(const std::string& a, const std::string& b) {
    // Each string has its own position, because digit runs of equal value can differ in length, as
    // in "07" and "7".
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // The casts are needed: isdigit is undefined for a negative char, which bytes outside
        // ASCII can be.
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            // For "item/9" and "item/10" this compares 9 with 10, where plain characters would put
            // '1' before '9'. A run too long for long makes stol throw, which main reports.
            const long x = std::stol(a.substr(i, ie - i)), y = std::stol(b.substr(j, je - j));
            if (x != y) return x < y;
            i = ie, j = je;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i, ++j;
    }
    // One string has run out, so the one with less left sorts first; equal strings give false, as
    // std::sort requires.
    return a.size() - i < b.size() - j;
}

// Returns 0 when every sheet was written and 1 otherwise. A sheet that can't be saved is reported
// and counted, and the rest are still tried.
int Write(const std::string& dir) {
    std::filesystem::create_directories(dir);
    qm::TextRenderer text;
    // Starts from an empty library, so only what RegisterSprites adds ends up on the sheets.
    qm::SpriteLibrary::Get().Clear();
    qm::LocalizationPackage texts;
    std::string err;
    if (!texts.Load(qm::AssetDir() / "texts.tsv", &err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    ArtKit::RegisterSprites(texts);
    std::map<std::string, std::vector<std::string>> groups;
    for (const auto& [name, s] : qm::SpriteLibrary::Get().all()) {
        const size_t slash = name.find('/');
        std::string group = slash == std::string::npos ? "misc" : name.substr(0, slash);
        // Size overrides the folder: one side of 900 or more is enough.
        if (s->width >= 900 || s->height >= 900) group = "big";
        groups[group].push_back(name);
    }
    int failed = 0;
    for (auto& [group, names] : groups) {
        std::sort(names.begin(), names.end(), NaturalLess);
        const bool big = group == "big";
        // Big pages are a single row of three 620-pixel cells, the others up to five rows of five
        // at 320.
        const int cell = big ? 620 : 320, cols = big ? 3 : 5, perPage = big ? 3 : 25;
        for (size_t first = 0, page = 0; first < names.size(); first += static_cast<size_t>(perPage), ++page) {
            const int n = std::min(perPage, static_cast<int>(names.size() - first));
            // Rounds up, so 7 sprites in 5 columns get 2 rows and the last page is only as tall as
            // it needs to be.
            const int rows = (n + cols - 1) / cols;
            qm::SdlPainter sheet(cols * cell, rows * (cell + 30), &text);
            sheet.Clear({0.55f, 0.6f, 0.62f, 1});
            for (int i = 0; i < n; ++i) {
                const std::string& name = names[first + static_cast<size_t>(i)];
                // Row and column come from i: in 5 columns, i = 7 lands at x = 2 * 320 = 640 and y
                // = 1 * 350 = 350, the extra 30 being the caption strip.
                const float x = static_cast<float>(i % cols * cell), y = static_cast<float>(i / cols * (cell + 30));
                qm::SpritePtr s = qm::SpriteLibrary::Get().Find(name);
                // A sprite that can't be painted leaves its cell blank, without a caption.
                if (!s || !s->paint) continue;
                qm::SdlPainter p(s->width, s->height, &text);
                s->paint(p);
                SDL_Surface* src = p.surface();
                // Shrinks but never enlarges, keeping 8 pixels free on each side: in a 320 cell a
                // 608-pixel side is halved to 304, while a 200-pixel one stays as it is.
                const float k =
                    std::min(1.0f, (static_cast<float>(cell) - 16) / static_cast<float>(std::max(src->w, src->h)));
                SDL_Rect dst{static_cast<int>(x) + 8, static_cast<int>(y) + 8,
                             static_cast<int>(static_cast<float>(src->w) * k),
                             static_cast<int>(static_cast<float>(src->h) * k)};
                // Blending lets the sheet's background show through the transparent parts of a
                // sprite.
                SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
                SDL_BlitScaled(src, nullptr, sheet.surface(), &dst);
                sheet.Text(name, x, y + static_cast<float>(cell) - 4, static_cast<float>(cell), 30, 20, {0, 0, 0, 1},
                           false);
            }
            const std::string path = dir + "/" + group + "_" + std::to_string(page) + ".png";
            if (IMG_SavePNG(sheet.surface(), path.c_str()) != 0) {
                std::fprintf(stderr, "could not write %s: %s\n", path.c_str(), IMG_GetError());
                ++failed;
            } else {
                std::printf("%s\n", path.c_str());
            }
        }
    }
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2, a failed run with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    try {
        return Write(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
