#include "platform/DataDir.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace qm {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Fail(std::string* err, std::string why) {
    if (err) *err = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DataDir::Resolve(const std::string& overridePath, std::string* err) {
    std::string dir = overridePath;
    if (dir.empty()) {
        char* pref = SDL_GetPrefPath("Quillmart", "Quillmart");
        if (!pref) return Fail(err, std::string("no per-user data folder: ") + SDL_GetError());
        dir = pref;
        SDL_free(pref);
    }

    std::error_code ec;
    fs::path path = fs::absolute(fs::path(dir), ec);
    if (ec) return Fail(err, "data folder \"" + dir + "\": " + ec.message());
    path = path.lexically_normal();
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();

    fs::create_directories(text, ec);
    if (ec) return Fail(err, "cannot create data folder \"" + text + "\": " + ec.message());
    if (!fs::is_directory(text, ec)) return Fail(err, "data folder \"" + text + "\" exists but is not a folder");
    if (access(text.c_str(), W_OK | X_OK) != 0)
        return Fail(err, "data folder \"" + text + "\" is not writable: " + std::generic_category().message(errno));
    return text;
}

}  // namespace qm
