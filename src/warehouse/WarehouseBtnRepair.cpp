// The repair wheel and the doubled sell-out.
#include "warehouse/WarehouseBtn.h"

void WarehouseBtn::RepairOpenAd() {}
void WarehouseBtn::AgainAd() {}
void WarehouseBtn::SellOutDoubleAd() {}
