/*
 * Builds the home screen: the street as world sprites under the home root, and two groups of
 * canvas controls, a top bar with the balance and a group for the home screen's own buttons.
 * Names, caption keys, colours and actions come from one table, while most places and sizes come
 * from Layout. As it goes it stores refs to some of the new objects in MainManager and HomeBtn, so
 * both must already lie under the controllers' root.
 */
#include "data/DataManager.h"
#include "home/HomeBtn.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/MainManager.h"
#include "shell/ZoomIn.h"

namespace SceneBuilder {

using namespace UiKit;
using qm::Vec2;
using qm::Vec3;

namespace {
// Every control of the home screen and of the bar above it.
constexpr struct {
    Control settings{"SettingsBtn", "", "settings", Palette::kWood, "HomeBtn.Set"};
    Control coinOffer{"CoinOfferBtn", "", "coin_offer", Palette::kGreen, "HomeBtn.WatchAd"};
    // The captions of the text buttons are localization keys, such as "open_shop", and must match
    // the keys added in FillLocalization letter for letter.
    Control openShop{"Begin", "open_shop", "", Palette::kTeal, "MainBtn.Begin"};
    Control warehouse{"WarehouseHome", "warehouse", "", Palette::kWood, "HomeBtn.OpenWarehouseHome"};
    Control signIn{"Sign", "sign_in", "", Palette::kWood, "HomeBtn.Sign"};
    Control decoration{"DecorationHomeBtn", "", "decoration", Palette::kTealDark, "HomeBtn.DecorationHome"};
} kControls;
}  // namespace

void BuildHomeScreen(const GameRoots& r) {
    HomeBtn* hb = r.controllers->GetComponentInChildren<HomeBtn>(true);
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);

    // The street scene: sky, houses behind, the shop front, the pavement and road.
    WorldSprite(r.home, "Sky", "art/sky", {0, 3.0f, 0}, {11.2f, 18.0f}, -20);
    // The street's full-width strips are 11.2 units wide against a visible width of 2 x 5.376 =
    // 10.752, which leaves about 0.22 to spare on each side.
    WorldSprite(r.home, "Houses", "art/houses", {0, 3.2f, 0}, {11.2f, 5.0f}, -15);
    WorldSprite(r.home, "ShopFront", "art/shopfront", {Layout::Home::kShopFrontPos.x, Layout::Home::kShopFrontPos.y, 0},
                Layout::Home::kShopFrontSize, -10);
    WorldSprite(r.home, "Pavement", "art/pavement", {0, Layout::Home::kStreetY + 0.1f, 0}, {11.2f, 3.0f}, -8);
    // The road reaches up to kStreetY - 1.2 and the pavement down to kStreetY - 1.4. This overlap
    // of 0.2 keeps a gap from opening between them, so moving or resizing one means checking the
    // other.
    WorldSprite(r.home, "Road", "art/road", {0, Layout::Home::kStreetY - 4.2f, 0}, {11.2f, 6.0f}, -9);

    // The balance, always on top of the home and counter screens.
    qm::GameObject* top = Node(r.canvas, "TopBar");
    // The plate spans x -510 to -90. The icon takes -495 to -405 and the number's box -410 to
    // -110, so both stay on the plate, and all three move together with kCoinPos.
    Img(top, "CoinPlate", "ui/round", Layout::Ui::kCoinPos, Layout::Ui::kCoinSize, Palette::kWoodDark);
    Img(top, "CoinIcon", "icon/coin", Layout::Ui::kCoinPos + Vec2{-150, 0}, {90, 90});
    mm->coinNum =
        Label(top, "CoinNum", "", Layout::Ui::kCoinPos + Vec2{40, 0}, {300, 90}, 54, Palette::kCream)->ref<qm::Text>();

    qm::Button* settings =
        Btn(top, kControls.settings, "ui/circle", Layout::Ui::kSettingsPos, Layout::Ui::kRoundButton);
    Img(settings->gameObject(), "Icon", "icon/settings", {0, 0}, {80, 80});
    qm::Button* offer = Btn(top, kControls.coinOffer, "ui/circle", Layout::Ui::kCoinOfferPos, Layout::Ui::kRoundButton);
    Img(offer->gameObject(), "Icon", "icon/coin_plus", {0, 0}, {84, 84});
    offer->gameObject()->AddComponent<ZoomIn>()->size = 1.08f;
    // Replaces the whole list, so it has to come after both buttons are made.
    mm->showBtn = {settings->gameObject()->ref(), offer->gameObject()->ref()};

    // Home screen controls.
    qm::GameObject* homeUi = Node(r.canvas, "HomeUi");
    qm::Button* begin = Btn(homeUi, kControls.openShop, "ui/round", Layout::Ui::kStartPos, Layout::Ui::kStartSize);
    LocLabel(begin->gameObject(), "Label", kControls.openShop.caption, {0, 0}, {420, 120}, 64, Palette::kWhite);
    begin->gameObject()->AddComponent<ZoomIn>()->size = 1.05f;

    qm::Button* wh =
        Btn(homeUi, kControls.warehouse, "ui/round", Layout::Ui::kWarehouseHomePos, Layout::Ui::kSideButton);
    Img(wh->gameObject(), "Icon", "icon/warehouse", {-80, 0}, {80, 80});
    LocLabel(wh->gameObject(), "Label", kControls.warehouse.caption, {35, 0}, {170, 80}, 40, Palette::kCream);

    qm::Button* sign = Btn(homeUi, kControls.signIn, "ui/circle", Layout::Ui::kSignPos, Layout::Ui::kRoundButton);
    Img(sign->gameObject(), "Icon", "icon/calendar", {0, 6}, {76, 76});
    // With the button at x 420 and the offset of -20, the plate's right edge is at 400 + 110 =
    // 510, inside the canvas edge at 540.
    qm::Image* tagPlate = Img(sign->gameObject(), "Plate", "ui/round", Layout::Ui::kSignCaptionOffset,
                              Layout::Ui::kSignCaptionSize, Palette::kWoodDark);
    LocLabel(tagPlate->gameObject(), "Label", kControls.signIn.caption, {0, 0},
             Layout::Ui::kSignCaptionSize - Vec2{10, 4}, 40, Palette::kCream);
    hb->sign = sign->gameObject()->ref();

    qm::Button* decoHome =
        Btn(homeUi, kControls.decoration, "ui/round", Layout::Ui::kDecorationHomePos, Layout::Ui::kSideButton);
    // Three things share a button that reaches 130 to either side: the icon from -123 to -47, the
    // coin from -42 to 2 and the price's box from -10 to 120. A wider price box would run further
    // under the coin or off the button.
    Img(decoHome->gameObject(), "Icon", "icon/decoration", {-85, 0}, {76, 76});
    Img(decoHome->gameObject(), "Coin", "icon/coin", {-20, 0}, {44, 44});
    hb->decorationHomeText =
        Label(decoHome->gameObject(), "Price", "", {55, 0}, {130, 70}, 40, Palette::kCream)->ref<qm::Text>();
    hb->decorationHomeBtn = decoHome->gameObject()->ref();

    // Puts the home root first among its siblings, whatever was created before it.
    r.home->transform().SetSiblingIndex(0);
}

}  // namespace SceneBuilder
