/*
 * Builds the home screen in two layers: street sprites in world space under r.home, and buttons
 * and labels in canvas pixels under r.canvas. The buttons carry their action as a string such as
 * "HomeBtn.Sign", while whatever changes at run time is handed to HomeBtn or MainManager as a
 * reference. Both controllers are looked up under r.controllers, so that root must be filled
 * before this runs, as BuildGameScene does. The top bar hangs beside HomeUi, not inside it, so
 * hiding HomeUi alone leaves the balance showing.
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

void BuildHomeScreen(const GameRoots& r) {
    // Neither lookup is checked for null, and both results are written to below, so the two
    // components must already exist.
    HomeBtn* hb = r.controllers->GetComponentInChildren<HomeBtn>(true);
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);

    // The street scene: sky, houses behind, the shop front, the pavement and road.
    WorldSprite(r.home, "Sky", "art/sky", {0, 3.0f, 0}, {11.2f, 18.0f}, -20);
    // These backdrops are 11.2 units wide, a little more than the visible 2 x 5.376 = 10.752, so
    // no gap shows at the sides.
    WorldSprite(r.home, "Houses", "art/houses", {0, 3.2f, 0}, {11.2f, 5.0f}, -15);
    WorldSprite(r.home, "ShopFront", "art/shopfront", {Layout::Home::kShopFrontPos.x, Layout::Home::kShopFrontPos.y, 0},
                Layout::Home::kShopFrontSize, -10);
    WorldSprite(r.home, "Pavement", "art/pavement", {0, Layout::Home::kStreetY + 0.1f, 0}, {11.2f, 3.0f}, -8);
    WorldSprite(r.home, "Road", "art/road", {0, Layout::Home::kStreetY - 4.2f, 0}, {11.2f, 6.0f}, -9);

    // The balance, always on top of the home and counter screens.
    qm::GameObject* top = Node(r.canvas, "TopBar");
    Img(top, "CoinPlate", "ui/round", Layout::Ui::kCoinPos, Layout::Ui::kCoinSize, Palette::kWoodDark);
    Img(top, "CoinIcon", "icon/coin", Layout::Ui::kCoinPos + Vec2{-150, 0}, {90, 90});
    // The label starts empty; the balance is written later through mm->coinNum.
    mm->coinNum =
        Label(top, "CoinNum", "", Layout::Ui::kCoinPos + Vec2{40, 0}, {300, 90}, 54, Palette::kCream)->ref<qm::Text>();

    qm::Button* settings = Btn(top, "SettingsBtn", "ui/circle", Layout::Ui::kSettingsPos, Layout::Ui::kRoundButton,
                               Palette::kWood, "HomeBtn.Set");
    Img(settings->gameObject(), "Icon", "icon/settings", {0, 0}, {80, 80});
    qm::Button* offer = Btn(top, "CoinOfferBtn", "ui/circle", Layout::Ui::kCoinOfferPos, Layout::Ui::kRoundButton,
                            Palette::kGreen, "HomeBtn.WatchAd");
    Img(offer->gameObject(), "Icon", "icon/coin_plus", {0, 0}, {84, 84});
    offer->gameObject()->AddComponent<ZoomIn>()->size = 1.08f;
    // References to the two round buttons of the top bar, so that MainManager can reach them as a
    // group.
    mm->showBtn = {settings->gameObject()->ref(), offer->gameObject()->ref()};

    // Home screen controls.
    qm::GameObject* homeUi = Node(r.canvas, "HomeUi");
    qm::Button* begin = Btn(homeUi, "Begin", "ui/round", Layout::Ui::kStartPos, Layout::Ui::kStartSize, Palette::kTeal,
                            "MainBtn.Begin");
    LocLabel(begin->gameObject(), "Label", "open_shop", {0, 0}, {420, 120}, 64, Palette::kWhite);
    begin->gameObject()->AddComponent<ZoomIn>()->size = 1.05f;

    qm::Button* wh = Btn(homeUi, "WarehouseHome", "ui/round", Layout::Ui::kWarehouseHomePos, Layout::Ui::kSideButton,
                         Palette::kWood, "HomeBtn.OpenWarehouseHome");
    Img(wh->gameObject(), "Icon", "icon/warehouse", {-80, 0}, {80, 80});
    LocLabel(wh->gameObject(), "Label", "warehouse", {35, 0}, {170, 80}, 40, Palette::kCream);

    qm::Button* sign = Btn(homeUi, "Sign", "ui/circle", Layout::Ui::kSignPos, Layout::Ui::kRoundButton, Palette::kWood,
                           "HomeBtn.Sign");
    Img(sign->gameObject(), "Icon", "icon/calendar", {0, 6}, {76, 76});
    // The button is 120 high, so its lower edge is 60 below its centre; a plate 58 high centred at
    // -70 covers -99 to -41 and straddles that edge.
    qm::Image* tagPlate = Img(sign->gameObject(), "Plate", "ui/round", {0, -70}, {230, 58}, Palette::kWoodDark);
    LocLabel(tagPlate->gameObject(), "Label", "sign_in", {0, 0}, {220, 54}, 40, Palette::kCream);
    hb->sign = sign->gameObject()->ref();

    qm::Button* decoHome = Btn(homeUi, "DecorationHomeBtn", "ui/round", Layout::Ui::kDecorationHomePos,
                               Layout::Ui::kSideButton, Palette::kTealDark, "HomeBtn.DecorationHome");
    Img(decoHome->gameObject(), "Icon", "icon/decoration", {-85, 0}, {76, 76});
    Img(decoHome->gameObject(), "Coin", "icon/coin", {-20, 0}, {44, 44});
    // The price is left empty here because it is not a fixed text; HomeBtn gets the reference to
    // fill it in.
    hb->decorationHomeText =
        Label(decoHome->gameObject(), "Price", "", {55, 0}, {130, 70}, 40, Palette::kCream)->ref<qm::Text>();
    hb->decorationHomeBtn = decoHome->gameObject()->ref();

    r.home->transform().SetSiblingIndex(0);
}

}  // namespace SceneBuilder
