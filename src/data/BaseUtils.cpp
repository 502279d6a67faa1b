#include "data/BaseUtils.h"

#include <filesystem>
#include <system_error>

#include "data/NrbfString.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

std::string BaseUtils::gameDataPath;
std::string BaseUtils::gameDataTxtName = "/Quillmart.text";
std::string BaseUtils::gameDataTotalPath;

void BaseUtils::SetDataDirectory(const std::string& dataDir) {
    gameDataPath = dataDir + "/game_SaveData";
    gameDataTotalPath = gameDataPath + gameDataTxtName;
}

void BaseUtils::SaveGameData(const GameData& gameData) {
    if (gameDataTotalPath.empty()) {
        qm::Log::Error("stock not saved: the data folder was never set");
        return;
    }
    std::error_code ec;
    if (!fs::is_directory(gameDataPath, ec)) {
        fs::create_directories(gameDataPath, ec);
        if (ec) {
            qm::Log::Error("stock not saved: cannot create " + gameDataPath + ": " + ec.message());
            return;
        }
    }
    std::string stream, err;
    if (!NrbfString::Write(gameData.ToJson(), stream, &err) ||
        !qm::AtomicFile::Write(gameDataTotalPath, stream, &err)) {
        qm::Log::Error("stock not saved: " + err);
        return;
    }
    qm::Log::Info("存档成功");
}

GameData BaseUtils::LoadGameData(GameData gameData) {
    if (gameDataTotalPath.empty()) {
        qm::Log::Error("stock not loaded: the data folder was never set");
        return gameData;
    }
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(gameDataTotalPath, ec);
    if (status.type() == fs::file_type::not_found) return gameData;  // first run
    if (ec) {
        qm::Log::Error("stock not loaded: cannot look at " + gameDataTotalPath + ": " + ec.message());
        return gameData;
    }

    std::string stream, text, err;
    if (qm::ReadFile(gameDataTotalPath, stream, &err) && NrbfString::Read(stream, text, &err) &&
        gameData.MergeJson(text, &err)) {
        qm::Log::Info("读档成功");
        return gameData;
    }

    // Keep the record in memory and move the file out of the way of the next save.
    const std::string aside = gameDataTotalPath + ".unreadable";
    fs::rename(gameDataTotalPath, aside, ec);
    if (ec)
        qm::Log::Error("stock file " + gameDataTotalPath + " is unreadable (" + err +
                       ") and could not be moved aside: " + ec.message() + "; keeping the stock in memory");
    else
        qm::Log::Warn("stock file " + gameDataTotalPath + " is unreadable (" + err + "); moved it to " + aside +
                      " and kept the stock in memory");
    return gameData;
}
