#include "warehouse/WarehouseBtn.h"

WarehouseBtn* WarehouseBtn::Instance = nullptr;

void WarehouseBtn::Awake() { Instance = this; }
void WarehouseBtn::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
void WarehouseBtn::PutOnTheShelf() {}
void WarehouseBtn::PutOnTheFloor() {}
void WarehouseBtn::UpdateW() {}
void WarehouseBtn::BuildAndShow() {}
void WarehouseBtn::ExpansionOpen() {}
void WarehouseBtn::ExpansionClose() {}
void WarehouseBtn::Expansion() {}
void WarehouseBtn::Deduction(const std::string&, double) {}
void WarehouseBtn::SellOut() {}
void WarehouseBtn::SellOutClose() {}
void WarehouseBtn::Sell() {}
void WarehouseBtn::Return() {}
void WarehouseBtn::OpenSellOutPanel() {}
void WarehouseBtn::RegisterFields() {}
