/*
 * Keeps the stock record in one file of the game's data folder. SetDataDirectory must run first,
 * because with an empty path loading and saving only log an error. Preload can then fetch the
 * bytes early, and LoadGameData uses them once, merging them into the stock it was given. A file
 * that cannot be read is marked unreadable, which stops SaveGameData from replacing it, while one
 * with damaged content is moved aside so that saving can go on.
 */
#include "data/BaseUtils.h"

#include <filesystem>
#include <system_error>

#include "data/NrbfString.h"
#include "data/Prefs.h"
#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/StorageFault.h"

namespace fs = std::filesystem;

namespace {

void Saved() { qm::Log::Info("存档成功"); }

// Unknown is kept apart from No, so that a file that cannot be examined is not mistaken for a
// first run and later overwritten.
enum class Found { No, Yes, Unknown };

Found Exists(const std::string& path, std::string* err) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    // Tested before ec, since a missing file may set the error code as well. Links are not
    // followed, so a link to a missing target still counts as existing.
    if (status.type() == fs::file_type::not_found) return Found::No;
    if (ec) {
        if (err) *err = "cannot look at " + path + ": " + ec.message();
        return Found::Unknown;
    }
    return Found::Yes;
}

}  // namespace

const std::string& BaseUtils::gameDataPath(const qm::Engine& game) { return game.recordFile.folder; }
const std::string& BaseUtils::gameDataTotalPath(const qm::Engine& game) { return game.recordFile.path; }

void BaseUtils::SetDataDirectory(qm::Engine& game, const std::string& dataDir) {
    qm::SaveFile& f = game.recordFile;
    // Starts from a fresh record, so that preloaded bytes or an unreadable mark do not carry over
    // from a former folder.
    f = {};
    f.folder = dataDir + "/game_SaveData";
    f.path = f.folder + std::string(gameDataTxtName);
}

bool BaseUtils::Preload(qm::Engine& game, std::string* err) {
    qm::SaveFile& f = game.recordFile;
    const std::string& gameDataTotalPath = f.path;
    f.preloaded.reset();
    // A temporary file left by a replacement that a crash cut short is not a save.
    std::error_code ec;
    fs::remove(gameDataTotalPath + ".tmp", ec);
    std::string why;
    switch (Exists(gameDataTotalPath, &why)) {
        // No file is a success with nothing preloaded; LoadGameData then looks for itself.
        case Found::No: return true;
        case Found::Unknown:
            if (err) *err = "game_SaveData/Quillmart.text cannot be looked at (" + why + ")";
            return false;
        case Found::Yes: break;
    }
    std::string bytes;
    int code = 0;
    if (!qm::ReadFile(gameDataTotalPath, bytes, &why, &code)) {
        if (err)
            *err = "game_SaveData/Quillmart.text cannot be read, " + qm::FaultWords(qm::FaultOfErrno(code)) + " (" +
                   why + ")";
        return false;
    }
    f.preloaded = std::move(bytes);
    return true;
}

void BaseUtils::SaveGameData(qm::Engine& game, const GameData& gameData) {
    const qm::SaveFile& f = game.recordFile;
    const std::string &gameDataPath = f.folder, &gameDataTotalPath = f.path;
    if (gameDataTotalPath.empty()) {
        qm::Log::Error("stock not saved: the data folder was never set");
        return;
    }
    if (f.unreadable) {
        qm::Log::Error("stock not saved: " + gameDataTotalPath + " could not be read and is kept as it is");
        return;
    }
    std::string stream, err;
    if (!NrbfString::Write(gameData.ToJson(), stream, &err)) {
        qm::Log::Error("stock not saved: " + err);
        return;
    }
    // When the store takes the file, it is handed Saved as well, and this method logs no success
    // of its own. Without a store, or when it declines, the file is written directly below.
    if (qm::KeyValueStore* store = game.store)
        if (store->StageFile(gameDataTotalPath, stream, Saved)) return;

    std::error_code ec;
    if (!fs::is_directory(gameDataPath, ec)) {
        fs::create_directories(gameDataPath, ec);
        if (ec) {
            qm::Log::Error("stock not saved: cannot create " + gameDataPath + ": " + ec.message());
            return;
        }
    }
    if (!qm::AtomicFile::Write(gameDataTotalPath, stream, &err)) {
        qm::Log::Error("stock not saved: " + err);
        return;
    }
    Saved();
}

// The stock passed in is the base the record is merged into, and also the result when there is no
// file yet.
GameData BaseUtils::LoadGameData(qm::Engine& game, GameData gameData) {
    qm::SaveFile& f = game.recordFile;
    const std::string& gameDataTotalPath = f.path;
    if (gameDataTotalPath.empty()) {
        qm::Log::Error("stock not loaded: the data folder was never set");
        return gameData;
    }
    std::string stream, text, err;
    if (f.preloaded) {
        stream = std::move(*f.preloaded);
        // The bytes serve one load only; a later load reads the disk again.
        f.preloaded.reset();
    } else {
        switch (Exists(gameDataTotalPath, &err)) {
            case Found::No: return gameData;  // first run
            case Found::Unknown:
                f.unreadable = true;
                qm::Log::Error("stock not loaded: " + err + "; the file is kept as it is");
                return gameData;
            case Found::Yes: break;
        }
        if (!qm::ReadFile(gameDataTotalPath, stream, &err)) {
            // Not damage: the file may be perfectly good. Never let a save write over it.
            f.unreadable = true;
            qm::Log::Error("stock not loaded: " + err + "; the file is kept as it is");
            return gameData;
        }
    }

    size_t stray = 0;
    GameData::MergeReport report;
    const bool bigPrices = Prefs::GetInt("Level") > 1000;
    // The JSON is merged only if the container could be unpacked; whichever step fails leaves its
    // reason in err for the messages below.
    if (NrbfString::Read(stream, text, &err, &stray) && gameData.MergeJson(text, &err, &report, bigPrices)) {
        if (stray > 0)
            qm::Log::Warn("stock file " + gameDataTotalPath + " has " + std::to_string(stray) +
                          " stray bytes after its end; loaded the record before them");
        for (const std::string& name : report.filled)
            qm::Log::Warn("stock file " + gameDataTotalPath + " lacks " + name + "; derived it from the catalogue");
        if (!report.rejected.empty()) {
            std::string why;
            for (const std::string& r : report.rejected) why += (why.empty() ? "" : "; ") + r;
            // The rest of the record was accepted, so play goes on with it and the next save
            // replaces the file. The copy preserves the rejected values.
            const std::string aside = qm::CopyAside(gameDataTotalPath, stream, &err);
            qm::Log::Warn("stock file " + gameDataTotalPath + ": kept as they were " + why +
                          (aside.empty() ? "; could not keep a copy: " + err : "; a copy is kept as " + aside));
        }
        qm::Log::Info("读档成功");
        return gameData;
    }

    // Keep the record in memory and move the file out of the way of the next save.
    std::string why;
    const std::string aside = qm::MoveAside(gameDataTotalPath, &why);
    // An empty name means the move failed and the damaged file still lies in the save's place, so
    // saving is blocked from here on. After a successful move the next save writes a new file.
    if (aside.empty()) {
        f.unreadable = true;
        qm::Log::Error("stock file " + gameDataTotalPath + " is unreadable (" + err +
                       ") and could not be moved aside: " + why + "; keeping the stock in memory");
    } else {
        qm::Log::Warn("stock file " + gameDataTotalPath + " is unreadable (" + err + "); moved it to " + aside +
                      " and kept the stock in memory");
    }
    return gameData;
}
