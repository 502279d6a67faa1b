/*
 * Turns the requested or default save folder into an absolute, normalised path, creates it with
 * its parents and checks that files can be made in it. Missing folders are noted before creation,
 * since afterwards new ones could not be told from old. If the creation or the access check fails,
 * those new folders are taken away before the reason is returned.
 */
#include "platform/DataDir.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/StorageFault.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Fail(std::string* err, std::string why) {
    if (err) *err = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DataDir::Resolve(const std::string& overridePath, std::string* err,
                                            std::string* createdOut) {
    std::string dir = overridePath;
    if (dir.empty()) {
        char* pref = SDL_GetPrefPath("Quillmart", "Quillmart");
        if (!pref) return Fail(err, std::string("no per-user data folder: ") + SDL_GetError());
        dir = pref;
        SDL_free(pref);
    }

    std::error_code ec;
    fs::path path = fs::absolute(fs::path(dir), ec);
    if (ec) return Fail(err, "the save folder " + dir + " cannot be used: " + ec.message() + ".");
    path = path.lexically_normal();
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();

    // The topmost folder this call creates, taken away again when the folder turns out unusable.
    fs::path created;
    // Climbs from the leaf while folders are missing: with only /a present, /a/b/c leaves created
    // at /a/b. Links are not followed, so a dangling link counts as present.
    for (fs::path p = fs::path(text); !p.empty() && p != p.root_path(); p = p.parent_path()) {
        if (fs::symlink_status(p, ec).type() != fs::file_type::not_found) break;
        created = p;
    }
    auto undo = [&] {
        if (created.empty()) return;
        std::error_code ignored;
        // Goes from the leaf up, since a parent can be removed only once its child is gone.
        for (fs::path p = fs::path(text); !p.empty(); p = p.parent_path()) {
            fs::remove(p, ignored);  // only empty folders go
            if (p == created) break;
        }
    };
    fs::create_directories(text, ec);
    if (ec) {
        undo();
        return Fail(err, "the save folder " + text + " cannot be created: " + FaultWords(FaultOfErrno(ec.value())) +
                             " (" + ec.message() + ").");
    }
    if (!fs::is_directory(text, ec))
        return Fail(err, "the save folder " + text + " cannot be used: it exists but is not a folder.");
    if (access(text.c_str(), W_OK | X_OK) != 0) {
        // Kept now, because the removals in undo may change errno.
        const int code = errno;
        undo();
        return Fail(err, "the save folder " + text + " cannot be used: " + FaultWords(FaultOfErrno(code)) + " (" +
                             std::generic_category().message(code) + ").");
    }
    if (createdOut) *createdOut = created.string();
    return text;
}

}  // namespace qm
