// The warehouse: the room template, the expansion sign, the article templates, the item card, the
// warehouse's panels and the navigation buttons between the screens.
#include "ads/VideoLoadingNote.h"
#include "data/CatalogueTables.h"
#include "data/DataManager.h"
#include "encounter/CardLanguage.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/Engine.h"
#include "platform/LocalizationPackage.h"
#include "platform/World.h"
#include "scene/AdButton.h"
#include "scene/ArtKit.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/CardSeat.h"
#include "shell/ControllerKit.h"
#include "shell/DollarSign.h"
#include "shell/MainManager.h"
#include "warehouse/Bg.h"
#include "warehouse/BigIndex.h"
#include "warehouse/CardContent.h"
#include "warehouse/Click.h"
#include "warehouse/PutOnTheFloor.h"
#include "warehouse/PutOnTheShelf.h"
#include "warehouse/SmallIndex.h"
#include "warehouse/SpriteDrag.h"
#include "warehouse/StorageGuide.h"
#include "warehouse/WarehouseBtn.h"

namespace SceneBuilder {

using namespace UiKit;
using qm::Vec2;
using qm::Vec3;

namespace {

// World, camera units. The room picture's places come from the art kit.
constexpr float kRoomWidth = ArtKit::kRoomWidth;
constexpr Vec2 kRoomSize{ArtKit::kRoomWidth, ArtKit::kRoomHeight};
// Draw orders from back to front: room, slot, article, frame. The unbuilt site behind the sign
// takes kRoomOrder - 1 = -11, so a room standing in the same place covers it.
constexpr int kRoomOrder = -10, kSlotOrder = -9, kArticleOrder = 5, kFrameOrder = 6;
constexpr Vec2 kShelfPlace{2.0f, 2.0f}, kFloorPlace{2.4f, 2.4f};
// A frame rims its article, about where a tap reaches it.
constexpr Vec2 kShelfFrame{2.0f, 2.0f}, kFloorFrame{2.5f, 2.5f};
// How far an article stands above its slot's centre, so that it rests on the board or the pallet.
constexpr float kShelfLift = 0.0f, kFloorLift = 0.55f;
constexpr Vec2 kSignSize{3.2f, 4.0f};
constexpr int kSignOrder = 5;
// Catches presses anywhere along the row, however many rooms it grows to.
constexpr Vec2 kPanArea{100000.0f, 40.0f};
// A swipe of a third of the screen in 0.2 s slides the row about 7 to 8 units, past half a room
// and short of one and a half, so it lands on the next room either way; a tap does not move it.
constexpr float kSensitivity = 0.0f;
constexpr float kPanSpeed = 20.0f;

// Canvas pixels.
constexpr Vec2 kCardSize{960, 560};
constexpr float kCardY = -350;
// Rows of a label and its value: where each column starts.
struct Columns {
    // Left edges in x, measured from the panel's centre. Labels are 230 wide, so on the card a
    // label runs from -440 to -210 and its value starts 20 pixels further on.
    float label, value;
};
constexpr Columns kCardColumns{-440, -190}, kPanelColumns{-330, 10};
// Card buttons on the right, clear of the close button above them and of each other.
constexpr Vec2 kCardButton{380, 150}, kCardOffer{380, 120};
constexpr float kCardButtonY = 30, kCardOfferY = -135;
constexpr float kCardButtonX = 250;
constexpr float kSelectRowY = -195;
// The coin offer's line about what the money is for, between its title and its coins.
constexpr float kNeedY = 340;
constexpr float kNothingFoundSearchY = 100, kNothingFoundY = -70;
constexpr Vec2 kCloseButton{96, 96};
// On the counter strip's world canvas (pixels at 100 per unit): in the top row, between the coin
// offer and the settings button.
constexpr Vec2 kWarehouseMainPos{200, 1400};
constexpr int kCounterUiOrder = 40;

// The edge arrows' discs: dark over the light rooms, and the rooms show through.
constexpr qm::Color kGuideDisc{0.24f, 0.17f, 0.12f, 0.75f};

// Every control of the warehouse, of its card and of its pop-ups.
constexpr struct {
    Control expansionSign{"Expansion", "expansion", "", Palette::kWhite, "WarehouseBtn.ExpansionOpen"};
    Control closeCard{"Close", "", "close", Palette::kRed, "HomeBtn.Close"};
    Control quickSell{"QuickSell", "", "quick_sell", Palette::kTeal, "WarehouseBtn.SellOut"};
    Control doubleSell{"DoubleSell", "wh_double", "", Palette::kGold, "WarehouseBtn.SellOutDouble"};
    Control repairOffer{"RepairOffer", "wh_repair", "", Palette::kTealDark, "WarehouseBtn.RepairOpen"};
    Control sellToBuyer{"SellToBuyer", "", "sell_to_buyer", Palette::kGreen, "WarehouseBtn.SellOut"};
    Control previous{"Left", "", "previous", Palette::kTeal, "MainBtn.Left"};
    Control next{"Right", "", "next", Palette::kTeal, "MainBtn.Right"};
    Control previousRoom{"ArrowLeft", "", "previous_room", kGuideDisc, "WarehouseBtn.PreviousRoom"};
    Control nextRoom{"ArrowRight", "", "next_room", kGuideDisc, "WarehouseBtn.NextRoom"};
    Control closeSale{"Close", "", "close", Palette::kRed, "WarehouseBtn.SellOutClose"};
    Control sell{"Confirm", "wh_sell", "", Palette::kTeal, "WarehouseBtn.Sell"};
    Control closeExpansion{"Close", "", "close", Palette::kRed, "WarehouseBtn.ExpansionClose"};
    Control expand{"Confirm", "wh_expand", "", Palette::kTeal, "WarehouseBtn.Expansion"};
    Control watchForCoins{"AddCoin", "wh_watch", "", Palette::kGreen, "HomeBtn.AddCoin"};
    Control backHome{"BackHome", "wh_back", "", Palette::kWood, "HomeBtn.BackHome"};
    Control backMain{"BackMain", "wh_back", "", Palette::kWood, "HomeBtn.BackMain"};
    Control backWarehouse{"BackWarehouse", "wh_back", "", Palette::kWood, "HomeBtn.BackWarehouse"};
    Control toWarehouse{"WarehouseMain", "warehouse", "", Palette::kWood, "HomeBtn.OpenWarehouseMain"};
} kControls;

// Takes the left edge as pos, though LocLabel places by the centre: x -440 with width 230 becomes
// centre -325. Left alignment then starts short and long words in the same column.
qm::Text* LeftLabel(qm::GameObject* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size,
                    int fontSize, qm::Color colour) {
    qm::Text* t = LocLabel(parent, name, key, pos + Vec2{size.x / 2, 0}, size, fontSize, colour);
    t->align = qm::Text::Align::Left;
    return t;
}

// A label and its value on one row; `row`, when given, learns the row's parts.
qm::Text* TextRow(qm::GameObject* parent, const std::string& name, const std::string& key, float y, Columns at,
                  CardContent::Row* row = nullptr) {
    qm::Text* label = LeftLabel(parent, name + "Label", key, {at.label, y}, {230, 60}, 38, Palette::kWood);
    qm::Text* value = Label(parent, name, "", {at.value + 170, y}, {340, 60}, 42, Palette::kInk, qm::Text::Align::Left);
    if (row) *row = {value->ref<qm::Text>(), {label->gameObject()->ref()}};
    return value;
}

// A label and its dollar amount on one row, the dollar sign where a text row's value starts;
// returns the amount's text.
qm::Text* AmountRow(qm::GameObject* parent, const std::string& name, const std::string& key, float y, Columns at,
                    CardContent::Row* row = nullptr) {
    qm::Text* label = LeftLabel(parent, name + "Label", key, {at.label, y}, {230, 60}, 38, Palette::kWood);
    qm::Text* dollar =
        Label(parent, name + "Dollar", "$", {at.value + 13, y}, {26, 60}, 42, Palette::kInk, qm::Text::Align::Left);
    qm::Text* value =
        Label(parent, name, "", {at.value + 26 + 160, y}, {320, 60}, 42, Palette::kInk, qm::Text::Align::Left);
    dollar->gameObject()->AddComponent<DollarSign>()->amount = value->ref<qm::Text>();
    if (row) *row = {value->ref<qm::Text>(), {label->gameObject()->ref(), dollar->gameObject()->ref()}};
    return value;
}

qm::Button* CloseButton(qm::GameObject* parent, Vec2 pos, const Control& c) {
    qm::Button* b = Btn(parent, c, "ui/circle", pos, kCloseButton);
    Img(b->gameObject(), "Icon", "icon/close", {0, 0}, {58, 58});
    return b;
}

// A wide button by video: an optional icon at the left, the caption, the video mark at the right.
qm::Button* WideAdButton(HomeBtn& hb, qm::GameObject* parent, const Control& c, Vec2 pos, Vec2 size,
                         const std::string& icon) {
    const AdMarksAt marks{{size.x / 2 - 50, 0}, {64, 64}, {size.x / 2 - 50, 0}, {64, 64}};
    return AdButton(hb, parent, c, pos, size, marks, [&](qm::GameObject* g) {
        if (!icon.empty()) Img(g, "Icon", icon, {-size.x / 2 + 60, 0}, {70, 70});
        LocLabel(g, "Label", c.caption, {icon.empty() ? -20.0f : 10.0f, 0}, {size.x - 160, size.y - 30}, 40,
                 Palette::kWhite);
    });
}

qm::Button* BackButton(qm::GameObject* parent, const Control& c) {
    qm::Button* b = Btn(parent, c, "ui/round", Layout::Ui::kStorageBackPos, Layout::Ui::kSideButton);
    Img(b->gameObject(), "Icon", "icon/back", {-80, 0}, {76, 76});
    LocLabel(b->gameObject(), "Label", c.caption, {35, 0}, {160, 80}, 40, Palette::kCream);
    b->gameObject()->SetActive(false);
    return b;
}

// Moves a subtree of interface elements into the world, where it scrolls with its parent; children
// draw above their parents.
void IntoWorld(qm::GameObject* g, int order) { ToWorldSpace(g, order, 1); }

qm::GameObject* BuildRoomTemplate(qm::World& world) {
    qm::GameObject* room = world.CreateTemplate("Room");
    auto* picture = room->AddComponent<qm::SpriteRenderer>();
    picture->sprite = Sprite("wh/room");
    picture->size = kRoomSize;
    picture->sortingOrder = kRoomOrder;
    room->AddComponent<Bg>();
    // Wall above and floor below the room's picture, so the room fills the tallest screens too.
    const float edge = kRoomSize.y / 2, extra = 8.0f;
    // With 8 units of height the strip's centre lies 3.95 above the picture's edge, so it overlaps
    // the picture by 0.05 and no seam shows. The extra 0.02 of width does the same between
    // neighbouring rooms.
    WorldSprite(room, "WallAbove", "ui/white", {0, edge + extra / 2 - 0.05f, 0}, {kRoomSize.x + 0.02f, extra},
                kRoomOrder, qm::Color{0.30f, 0.20f, 0.13f, 1});
    WorldSprite(room, "FloorBelow", "ui/white", {0, -edge - extra / 2 + 0.05f, 0}, {kRoomSize.x + 0.02f, extra},
                kRoomOrder, qm::Color{0.55f, 0.38f, 0.24f, 1});

    // Groups wake before their slots (creation order), so a slot can number itself from its room.
    qm::GameObject* shelf = Node(room, "small", {0, 0, 0});
    shelf->AddComponent<PutOnTheShelf>();
    for (int i = 0; i < Geometry::kShelfSlots; ++i) {
        auto* slot = WorldSprite(shelf, "Slot", "wh/shelf_slot", {ArtKit::ShelfSlotX(i), ArtKit::ShelfSlotY(i), 0},
                                 kShelfPlace, kSlotOrder);
        slot->gameObject()->AddComponent<SmallIndex>();
        // The frame starts hidden and is raised by the article's lift, so that it rims the article
        // and not the slot; at order 6 it draws over the article's 5.
        WorldSprite(slot->gameObject(), "Frame", "wh/frame", {0, kShelfLift, 0}, kShelfFrame, kFrameOrder)
            ->gameObject()
            ->SetActive(false);
    }
    qm::GameObject* floor = Node(room, "floor", {0, ArtKit::kFloorSlotY, 0});
    floor->AddComponent<PutOnTheFloor>();
    for (int i = 0; i < Geometry::kFloorSlots; ++i) {
        auto* slot =
            WorldSprite(floor, "Slot", "wh/floor_slot", {ArtKit::FloorSlotX(i), 0, 0}, kFloorPlace, kSlotOrder);
        slot->gameObject()->AddComponent<BigIndex>();
        WorldSprite(slot->gameObject(), "Frame", "wh/frame", {0, kFloorLift, 0}, kFloorFrame, kFrameOrder)
            ->gameObject()
            ->SetActive(false);
    }
    return room;
}

void BuildArticleTemplates(qm::World& world, DataManager& dm) {
    dm.oldArticle.clear();
    dm.newArticle.clear();
    dm.sellOutArticle.clear();
    dm.sellOutNewArticle.clear();
    for (int i = 0; i < Catalogue::kItemCount; ++i) {
        const std::string n = std::to_string(i);
        const bool big = Catalogue::IsBigItem(i);
        const float side = ArtKit::WarehouseItemSize(i);
        const float touch = big ? ArtKit::kFloorTouch : ArtKit::kShelfTouch;
        // Named by its catalogue index and tagged with its type: the warehouse reads both back.
        qm::GameObject* t = world.CreateTemplate(n);
        t->tag = std::to_string(Catalogue::TypeOfItem(i));
        t->transform().SetLocalPosition({0, big ? kFloorLift : kShelfLift, 0});
        auto* sr = t->AddComponent<qm::SpriteRenderer>();
        sr->sprite = Sprite("item/" + n + "_old");
        sr->size = {side, side};
        sr->sortingOrder = kArticleOrder;
        auto* click = t->AddComponent<Click>();
        click->specification = big ? Specification::Big : Specification::Small;
        click->index = Catalogue::TypeOfItem(i);
        t->AddComponent<qm::Collider2D>()->SetSize({touch, touch});
        dm.oldArticle.push_back(t->ref());
        dm.newArticle.push_back(Sprite("item/" + n + "_new"));
        dm.sellOutArticle.push_back(Sprite("panel/item_" + n));
        dm.sellOutNewArticle.push_back(Sprite("panel/item_" + n + "_new"));
    }
}

void BuildSign(const GameRoots& r, WarehouseBtn& wb) {
    qm::GameObject* sign = Node(r.warehouse, kControls.expansionSign.name, {kRoomWidth, 0, 0});
    sign->transform().SetAsFirstSibling();
    // An unbuilt room behind the sign.
    WorldSprite(sign, "Site", "wh/room", {}, kRoomSize, kRoomOrder - 1, qm::Color{0.55f, 0.5f, 0.45f, 0.35f});
    auto* img = sign->AddComponent<qm::Image>();
    img->sprite = Sprite("wh/sign");
    img->color = kControls.expansionSign.colour;
    img->size = kSignSize;
    img->worldSpace = true;
    img->sortingOrder = kSignOrder;
    MakeControl(sign, kControls.expansionSign);
    qm::Text* caption = WorldLabel(sign, "Caption", "", {0, kSignSize.y / 2 + 0.6f, 0}, {700, 90}, 60, Palette::kCream);
    caption->bold = true;
    caption->gameObject()->AddComponent<qm::LocalizedText>()->key = kControls.expansionSign.caption;
    WorldLabel(sign, "Price", "$500", {0, -kSignSize.y / 2 - 0.5f, 0}, {400, 90}, 64, Palette::kGold)->bold = true;
    wb.expansion = sign->ref();

    auto* pan = r.warehouse->AddComponent<qm::Collider2D>();
    pan->SetSize(kPanArea);
    if (auto* drag = r.warehouse->GetComponent<SpriteDrag>()) {
        drag->sensitivity = kSensitivity;
        drag->speed = kPanSpeed;
    }
}

void BuildCard(qm::GameObject* ui, MainManager& mm, MainBtn& mb, WarehouseBtn& wb, HomeBtn& hb) {
    qm::GameObject* seat = Node(ui, "CardSeat");
    qm::GameObject* card =
        Img(seat, "Information", "ui/panel", {0, kCardY}, kCardSize, Palette::kCream, true)->gameObject();
    seat->AddComponent<CardSeat>()->card = card->ref();
    mm.information = card->ref();
    card->AddComponent<CardLanguage>();
    CardContent& content = *card->AddComponent<CardContent>();
    content.rows.resize(4);
    const float top = kCardSize.y / 2;
    mm.selectTitle = Label(card, "Title", "", {-40, top - 60}, {760, 80}, 54, Palette::kInk)->ref<qm::Text>();
    mm.selectTitle->bold = true;
    CloseButton(card, {kCardSize.x / 2 - 50, top - 50}, kControls.closeCard);
    // A type name can be long ("ElectronicProduct"): its row runs above the buttons, on one line.
    qm::Text* type = TextRow(card, "Type", "wh_type", 140, kCardColumns, &content.rows[0]);
    type->wrap = false;
    type->size.x = kCardSize.x / 2 - 40 - kCardColumns.value;
    type->transform().SetLocalPosition({kCardColumns.value + type->size.x / 2, 140, 0});
    mm.selectType = type->ref<qm::Text>();
    mm.finenessText = TextRow(card, "Fineness", "wh_condition", 72, kCardColumns, &content.rows[1])->ref<qm::Text>();
    mm.revenuePriceText =
        AmountRow(card, "RevenuePrice", "wh_paid", 4, kCardColumns, &content.rows[2])->ref<qm::Text>();
    mm.valueText = AmountRow(card, "Value", "wh_value", -64, kCardColumns, &content.rows[3])->ref<qm::Text>();

    // Browsing: quick sale and the two offers (only one of them shows at a time).
    qm::GameObject* browse = Node(card, "Browse");
    mb.information = browse->ref();
    qm::Button* quick = Btn(browse, kControls.quickSell, "ui/round", {kCardButtonX, kCardButtonY}, kCardButton);
    mm.selectSellText = Label(quick->gameObject(), "Text", "", {0, 0}, kCardButton - Vec2{20, 10}, 40, Palette::kWhite)
                            ->ref<qm::Text>();
    wb.doubleSell =
        WideAdButton(hb, browse, kControls.doubleSell, {kCardButtonX, kCardOfferY}, kCardOffer, "icon/double")
            ->gameObject()
            ->ref();
    wb.ad = WideAdButton(hb, browse, kControls.repairOffer, {kCardButtonX, kCardOfferY}, kCardOffer, "")
                ->gameObject()
                ->ref();

    // Serving a buyer: the sale at the buyer's price, and paging through the matches.
    qm::GameObject* sell = Node(card, "Sell");
    mb.informationSell = sell->ref();
    qm::Button* toBuyer = Btn(sell, kControls.sellToBuyer, "ui/round", {kCardButtonX, kCardButtonY}, kCardButton);
    mb.sellText = Label(toBuyer->gameObject(), "Text", "", {0, 0}, kCardButton - Vec2{20, 10}, 40, Palette::kWhite)
                      ->ref<qm::Text>();
    qm::GameObject* select = Node(card, "Select");
    mb.informationSelect = select->ref();
    const float arrowX = kCardSize.x / 2 - 80;
    for (const Control* c : {&kControls.previous, &kControls.next}) {
        const bool left = c == &kControls.previous;
        qm::Button* arrow = Btn(select, *c, "ui/circle", {left ? -arrowX : arrowX, kSelectRowY}, {100, 100});
        Label(arrow->gameObject(), "Arrow", left ? "<" : ">", {0, 4}, {80, 80}, 60, Palette::kWhite)->bold = true;
        content.paging.push_back(arrow->gameObject()->ref());
    }
    mb.selectText =
        Label(select, "Text", "", {0, kSelectRowY}, {kCardSize.x - 300, 80}, 42, Palette::kInk)->ref<qm::Text>();
    // Nothing of the asked type: the search's line moves up to the card's head, and under it the
    // card says how storage fills.
    content.searchLine = mb.selectText->gameObject()->ref();
    content.searchY = kSelectRowY;
    content.nothingFoundSearchY = kNothingFoundSearchY;
    qm::Text* how = LocLabel(select, "NothingFound", "wh_none_yet", {0, kNothingFoundY}, {kCardSize.x - 140, 200}, 40,
                             Palette::kWood);
    // Worded now: it is first shown in the middle of a frame, before its object would word it.
    how->text = how->engine().localization.Lookup("wh_none_yet");
    how->gameObject()->SetActive(false);
    content.nothingFound = how->gameObject()->ref();

    browse->SetActive(false);
    sell->SetActive(false);
    select->SetActive(false);
    card->SetActive(false);
}

void BuildSellOutPanel(MainManager& mm) {
    qm::GameObject* p = mm.sellOut.get();
    if (ControllerKit::Lacks({{"MainManager.sellOut", p}})) return;
    const Vec2 size = Layout::Ui::kPanelSize;
    CloseButton(p, {size.x / 2 - 50, size.y / 2 - 50}, kControls.closeSale);
    mm.sellOutImg = Img(p, "Picture", "", {0, 200}, {300, 300})->ref<qm::Image>();
    mm.sellOutName = Label(p, "Name", "", {0, 10}, {760, 80}, 52, Palette::kInk)->ref<qm::Text>();
    mm.sellOutName->bold = true;
    mm.buyPriceText = AmountRow(p, "BuyPrice", "wh_paid", -80, kPanelColumns)->ref<qm::Text>();
    mm.sellOutText = AmountRow(p, "SellOut", "wh_sale", -150, kPanelColumns)->ref<qm::Text>();
    mm.profitText = AmountRow(p, "Profit", "wh_profit", -220, kPanelColumns)->ref<qm::Text>();
    qm::Button* ok = Btn(p, kControls.sell, "ui/round", {0, -380}, {420, 130});
    LocLabel(ok->gameObject(), "Label", kControls.sell.caption, {0, 0}, {380, 110}, 54, Palette::kWhite);
}

void BuildExpansionPanel(MainManager& mm) {
    qm::GameObject* p = mm.expansion.get();
    if (ControllerKit::Lacks({{"MainManager.expansion", p}})) return;
    const Vec2 size = Layout::Ui::kPanelSize;
    CloseButton(p, {size.x / 2 - 50, size.y / 2 - 50}, kControls.closeExpansion);
    Img(p, "Sign", "wh/sign", {0, 190}, {240, 300});
    LocLabel(p, "Caption", "wh_expand_caption", {0, -40}, {760, 130}, 42, Palette::kInk);
    Img(p, "Coin", "icon/coin", {-120, -170}, {86, 86});
    Label(p, "Price", "$500", {40, -170}, {260, 100}, 68, Palette::kWoodDark)->bold = true;
    qm::Button* ok = Btn(p, kControls.expand, "ui/round", {0, -370}, {420, 130});
    LocLabel(ok->gameObject(), "Label", kControls.expand.caption, {0, 0}, {380, 110}, 54, Palette::kWhite);
}

void BuildCoinOfferPanel(MainManager& mm, HomeBtn& hb) {
    qm::GameObject* p = mm.watchAd.get();
    if (ControllerKit::Lacks({{"MainManager.watchAd", p}})) return;
    qm::Text* need = Label(p, "Need", "", {0, kNeedY}, {780, 110}, 44, Palette::kWoodDark);
    need->bold = true;
    need->gameObject()->SetActive(false);
    hb.needText = need->ref<qm::Text>();
    Img(p, "Coins", "icon/coin", {0, 170}, {240, 240});
    LocLabel(p, "Caption", "wh_coin_caption", {0, -40}, {760, 120}, 46, Palette::kInk);
    qm::GameObject* loading =
        LocLabel(p, "Loading", "coin_loading", {0, -150}, {760, 70}, 40, Palette::kWoodDark)->gameObject();
    loading->SetActive(false);
    p->AddComponent<VideoLoadingNote>()->note = loading->ref();
    WideAdButton(hb, p, kControls.watchForCoins, {0, -300}, {460, 140}, "icon/coin");
}

// The edge arrows and the empty-storage line, over the rooms and under the card.
void BuildGuide(qm::GameObject* ui) {
    qm::GameObject* guide = Node(ui, "Guide");
    guide->transform().SetAsFirstSibling();
    auto* g = guide->AddComponent<StorageGuide>();
    // A tap on one slides the row as a swipe would.
    for (float side : {-1.0f, 1.0f}) {
        const Control& c = side < 0 ? kControls.previousRoom : kControls.nextRoom;
        qm::GameObject* disc = Btn(guide, c, "ui/circle", {side * 470, 0}, {96, 96})->gameObject();
        Label(disc, "Arrow", side < 0 ? "<" : ">", {side * 2, 4}, {80, 80}, 60, Palette::kCream)->bold = true;
        disc->SetActive(false);
        (side < 0 ? g->left : g->right) = disc->ref();
    }
    qm::Image* plate =
        Img(guide, "EmptyHint", "ui/round", {0, -120}, {900, 110}, qm::Color{0.98f, 0.94f, 0.86f, 0.92f});
    LocLabel(plate->gameObject(), "Text", "wh_empty", {0, 0}, {860, 100}, 40, Palette::kInk);
    plate->gameObject()->SetActive(false);
    g->emptyHint = plate->gameObject()->ref();
}

void BuildNavigation(const GameRoots& r, qm::GameObject* ui, WarehouseBtn& wb) {
    if (qm::GameObject* homeUi = r.canvas->transform().Find("HomeUi"))
        if (qm::GameObject* b = homeUi->transform().Find("WarehouseHome")) wb.warehouseHome = b->ref();
    wb.backHome = BackButton(ui, kControls.backHome)->gameObject()->ref();
    wb.backMain = BackButton(ui, kControls.backMain)->gameObject()->ref();
    wb.backWarehouse = BackButton(ui, kControls.backWarehouse)->gameObject()->ref();

    qm::Button* toWarehouse =
        Btn(r.worldCanvasMain, kControls.toWarehouse, "ui/round", kWarehouseMainPos, Layout::Ui::kSideButton);
    Img(toWarehouse->gameObject(), "Icon", "icon/warehouse", {-80, 0}, {80, 80});
    LocLabel(toWarehouse->gameObject(), "Label", kControls.toWarehouse.caption, {35, 0}, {170, 80}, 40,
             Palette::kCream);
    IntoWorld(toWarehouse->gameObject(), kCounterUiOrder);
    toWarehouse->gameObject()->SetActive(false);
    wb.warehouseMain = toWarehouse->gameObject()->ref();
}

// Stands in for the warehouse button while a payment keeps the warehouse shut: flat, catching no
// touches, saying why in words as large as the button's own (two lines fill it, so no icon).
void BuildStorageNote(const GameRoots& r, MainBtn& mb) {
    const Vec2 size = Layout::Ui::kSideButton;
    // Dark enough behind its words to read over the light wall.
    const qm::Color plate{Palette::kWoodDark.r, Palette::kWoodDark.g, Palette::kWoodDark.b, 0.85f};
    qm::GameObject* note =
        Img(r.worldCanvasMain, "StorageClosed", "ui/round", kWarehouseMainPos, size, plate)->gameObject();
    LocLabel(note, "Label", "storage_closed", {0, 0}, size - Vec2{40, 10}, 40, Palette::kCream);
    IntoWorld(note, kCounterUiOrder);
    note->SetActive(false);
    mb.storageNote = note->ref();
}

}  // namespace

void BuildWarehouseContent(const GameRoots& r) {
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);
    MainBtn* mb = r.controllers->GetComponentInChildren<MainBtn>(true);
    WarehouseBtn* wb = r.controllers->GetComponentInChildren<WarehouseBtn>(true);
    DataManager* dm = r.controllers->GetComponentInChildren<DataManager>(true);
    HomeBtn* hb = r.controllers->GetComponentInChildren<HomeBtn>(true);
    qm::World& world = r.controllers->world();

    wb->bg = BuildRoomTemplate(world)->ref();
    BuildArticleTemplates(world, *dm);
    BuildSign(r, *wb);

    // The warehouse's interface sits under the pop-ups, so a pop-up and its dim layer cover it.
    qm::GameObject* ui = Node(r.canvas, "WarehouseUi");
    if (qm::GameObject* pop = r.canvas->transform().Find("Popups"))
        ui->transform().SetSiblingIndex(pop->transform().GetSiblingIndex());
    BuildCard(ui, *mm, *mb, *wb, *hb);
    BuildNavigation(r, ui, *wb);
    BuildGuide(ui);
    BuildStorageNote(r, *mb);
    BuildSellOutPanel(*mm);
    BuildExpansionPanel(*mm);
    BuildCoinOfferPanel(*mm, *hb);
}

}  // namespace SceneBuilder
