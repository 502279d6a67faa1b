#pragma once
// Holds the stock record in memory; the file is written as a whole after each change of the stock.
#include "data/GameData.h"
#include "platform/GameObject.h"

class Save : public qm::ComponentOf<Save> {
public:
    static Save* Instance;
    GameData gameData;

    // The record the game ships with; empty lists (the deck is refilled at scene start).
    static GameData BuiltInRecord() { return GameData{}; }

    void Awake() override;
    void OnDestroy() override;
    void SaveData();
    void LoadData();
};
