#pragma once
// The stock record's file: <data dir>/game_SaveData/Quillmart.text.
#include <string>

#include "data/GameData.h"

class BaseUtils {
public:
    static std::string gameDataPath;       // data dir + "/game_SaveData"
    static std::string gameDataTxtName;    // "/Quillmart.text"
    static std::string gameDataTotalPath;  // gameDataPath + gameDataTxtName

    // Must be called at start-up, before the first save or load.
    static void SetDataDirectory(const std::string& dataDir);

    // Replaces the file atomically, so a crash keeps either the old or the new stock.
    static void SaveGameData(const GameData& gameData);
    // Returns gameData overwritten with the members in the file. A missing file
    // returns it unchanged; so does a file that cannot be read, which is moved
    // aside to Quillmart.text.unreadable so the next save cannot destroy it.
    static GameData LoadGameData(GameData gameData);
};
