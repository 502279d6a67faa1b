#include "scene/ArtKit.h"

#include "data/CatalogueTables.h"
#include "platform/Sprite.h"
#include "scene/ArtParts.h"

namespace ArtKit {

void RegisterSprites(const qm::LocalizationPackage& texts) {
    // A placeholder made for a name looked up too early has no picture and is replaced.
    if (auto done = qm::SpriteLibrary::Get().Find("ui/white"); done && done->paint) return;
    RegisterUi(texts);
    RegisterIcons();
    RegisterStreet();
    RegisterShop();
    RegisterMoney();
    RegisterItems();
    RegisterFigures();
    RegisterWarehouse();
    RegisterDecor();
    RegisterMeta(texts);
    RegisterAds();
}

float ItemSize(int index) { return Catalogue::IsBigItem(index) ? kBigItemSize : kSmallItemSize; }
float WarehouseItemSize(int index) { return Catalogue::IsBigItem(index) ? kFloorItemSize : kShelfItemSize; }

}  // namespace ArtKit
