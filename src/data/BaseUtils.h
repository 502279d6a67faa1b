#pragma once
// The stock record's file: <data dir>/game_SaveData/Quillmart.text. The paths and what was learnt
// of the file belong to the running game (its Engine), so each session in a process has its own;
// every call names the game it works for.
#include <string>
#include <string_view>

#include "data/GameData.h"

namespace qm {
struct Engine;
}

class BaseUtils {
public:
    static const std::string& gameDataPath(const qm::Engine& game);  // data dir + "/game_SaveData"
    static constexpr std::string_view gameDataTxtName = "/Quillmart.text";
    static const std::string& gameDataTotalPath(const qm::Engine& game);  // gameDataPath + gameDataTxtName

    // Must be called at start-up, before the first save or load; sets the running game's paths.
    static void SetDataDirectory(qm::Engine& game, const std::string& dataDir);

    // Start-up: reads the file now, so that one which exists but cannot be read at all
    // (permissions, an I/O error, a folder in its place) stops the game before anything could
    // write over it. False with *err naming the cause; the first load then uses these bytes.
    static bool Preload(qm::Engine& game, std::string* err);

    // Hands the record to the store, which replaces the file together with the next commit of
    // the values (so a crash keeps both as of one frame); without such a store the file is
    // replaced at once. Never writes over a file that could not be read.
    static void SaveGameData(qm::Engine& game, const GameData& gameData);
    // Returns gameData overwritten with the members in the file. A missing file returns it
    // unchanged; a file whose content is not the format is moved aside (Quillmart.text.unreadable,
    // .unreadable.1, ...) so the next save cannot destroy it; a family or deck that cannot be
    // taken over stays as it was and a copy of the file is kept aside the same way.
    static GameData LoadGameData(qm::Engine& game, GameData gameData);
};
