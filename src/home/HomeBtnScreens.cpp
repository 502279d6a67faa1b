// Moving between the home screen, the counter and the warehouse.
#include "home/HomeBtn.h"

void HomeBtn::OpenWarehouseHome() {}
void HomeBtn::OpenWarehouseMain() {}
void HomeBtn::BackHome() {}
void HomeBtn::BackMain() {}
void HomeBtn::BackWarehouse() {}
void HomeBtn::Warehouse() {}
void HomeBtn::Close() {}
void HomeBtn::Back() {}
void HomeBtn::AddCoinAd() {}
void HomeBtn::Message() {}
