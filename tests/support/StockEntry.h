#pragma once
// One small item put straight into the stock record, valued as the catalogue values it.
#include <cstdint>

#include "data/CatalogueTables.h"
#include "data/DataManager.h"
#include "data/GameData.h"

inline void AddSmallItem(GameData& gd, int item, int32_t paid = 100) {
    gd.smallObjects.push_back(item);
    gd.smallType.push_back(Catalogue::TypeOfItem(item));
    gd.smallPrice.push_back(DataManager::Instance->valuation[static_cast<size_t>(item)]);
    gd.smallIncome.push_back(paid);
    gd.isSmallRepair.push_back(false);
    gd.isSmall.push_back(false);
}

// One small item of every type, so that whatever a buyer asks for can be sold.
inline void AddOneOfEveryType(GameData& gd) {
    for (int t = 0; t < GameData::kTypeCount; ++t) {
        int item = 0;
        while (Catalogue::IsBigItem(item) || Catalogue::TypeOfItem(item) != t) ++item;
        AddSmallItem(gd, item);
    }
}
