/*
 * Keeps the stock record in memory, starting from the built-in one, and hands it whole to
 * BaseUtils to load or save.
 */
#include "data/Save.h"

#include "data/BaseUtils.h"

Save* Save::Instance = nullptr;

void Save::Awake() {
    Instance = this;
    gameData = BuiltInRecord();
}

void Save::OnDestroy() {
    // Clears the pointer only while it still names this object, so a successor that has already
    // registered itself stays reachable.
    if (Instance == this) Instance = nullptr;
}

void Save::SaveData() { BaseUtils::SaveGameData(engine(), gameData); }

void Save::LoadData() { gameData = BaseUtils::LoadGameData(engine(), gameData); }
