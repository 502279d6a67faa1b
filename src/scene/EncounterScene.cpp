// The counter: guest figures, items, bubbles, button groups, the item panels, the coin effects and
// the daily summary's content.
#include <string>

#include "data/CatalogueTables.h"
#include "data/DataManager.h"
#include "encounter/CoinBurst.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/Animator.h"
#include "platform/World.h"
#include "scene/AdButton.h"
#include "scene/ArtKit.h"
#include "scene/Glyphs.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/ControllerKit.h"
#include "shell/MainManager.h"
#include "shell/MirrorInArabic.h"
#include "shell/SignTint.h"
#include "shell/TitlePlate.h"

namespace SceneBuilder {

using namespace UiKit;
using qm::Vec2;
using qm::Vec3;

namespace {

// Sorting orders on the counter strip: back wall -20..-17, guests, counter board 5, items on it,
// then bubbles and buttons above everything but the money.
constexpr int kGuestOrder = 2;
// One above the guests, so an officer is drawn in front of the guest he overlaps.
constexpr int kPoliceOrder = 3;
constexpr int kItemOrder = 6;
constexpr int kPanelOrder = 8;
constexpr int kBubbleOrder = 12;
// Above the bubbles at 12 and also above the request's article picture, which is a sprite of its
// own at 13.
constexpr int kButtonOrder = 14;

// Items lie on the counter top to the right of the guest.
constexpr Vec3 kSmallItemOffset{1.3f, 0.95f, 0};
constexpr Vec3 kBigItemOffset{1.5f, 1.45f, 0};

// Counter UI, in pixels of the counter canvas (100 per world unit, origin on the counter line at
// the strip's centre). The guest stands at x = -150 and is 260 tall.
constexpr Vec2 kBubblePos{190, 510};
constexpr Vec2 kBubbleSize{520, 300};
constexpr Vec2 kBubbleBody{14, 28};  // centre of the bubble's body, above its tail
// Trade buttons under the bubble, apart from each other; the thief's police call left of them.
constexpr float kButtonY = 285;
constexpr float kSlotX[3] = {-330, 60, 330};
constexpr Vec2 kButtonSize{244, 120};
constexpr Vec2 kPanelPos{0, 840};

// Every control of the counter and of the daily summary.
constexpr struct {
    Control vip{"Vip", "take_offer", "", Palette::kGold, "MainBtn.Vip"};
    Control refuse{"Refuse", "refuse", "", Palette::kRed, "MainBtn.Refuse"};
    Control pay{"GiveMoney", "pay", "", Palette::kGreen, "MainBtn.GiveMoney"};
    Control police{"CallPolice", "police", "", Palette::kTealDark, "MainBtn.CallPolice"};
    Control deal{"Accept", "deal", "", Palette::kTeal, "MainBtn.Accept"};
    Control discount{"Discount", "", "discount", Palette::kCream, "MainBtn.Discount"};
    Control doubled{"Double", "", "double", Palette::kCream, "MainBtn.Double"};
    Control bonus{"DailyBtn", "", "bonus", Palette::kGold, "MainBtn.DailyBtn"};
    Control carryOn{"CloseDaily", "carry_on", "", Palette::kTeal, "MainBtn.CloseDaily"};
} kControls;
constexpr Vec2 kPanelSize{860, 230};

// Searches depth first and tests the start object itself before its children, so of several
// objects with the same name the first in child order wins. Null goes in and comes out as null, as
// does a name that isn't found.
qm::GameObject* FindDeep(qm::GameObject* g, const std::string& name) {
    if (!g) return nullptr;
    if (g->name == name) return g;
    for (auto& ch : g->transform().children())
        if (qm::GameObject* f = FindDeep(ch.get(), name)) return f;
    return nullptr;
}

// A figure: the root stands on the counter line; its first child is animated and drawn.
qm::GameObject* Figure(qm::World& w, const std::string& name, const std::string& tag, const std::string& sprite,
                       int order, const std::string& state) {
    // The tag sits on the root, while the Animator and the sprite sit on the body; code that holds
    // the figure reads the tag from the root and reaches the picture through the child.
    qm::GameObject* root = w.CreateTemplate(name);
    root->tag = tag;
    qm::GameObject* body = Node(root, "Body");
    body->AddComponent<qm::Animator>()->state = state;
    auto* sr = body->AddComponent<qm::SpriteRenderer>();
    sr->sprite = Sprite(sprite);
    sr->size = ArtKit::kFigureSize;
    sr->sortingOrder = order;
    return root;
}

qm::Text* Caption(qm::GameObject* parent, const std::string& key, Vec2 pos, Vec2 size, int font, qm::Color colour) {
    return LocLabel(parent, "Label", key, pos, size, font, colour);
}

// An offer by video at the counter: its picture, the row's caption if it has one, the video mark in
// the corner.
qm::Button* OfferButton(HomeBtn* hb, qm::GameObject* parent, const Control& c, const std::string& icon, Vec2 pos,
                        Vec2 size, qm::Color captionColour = Palette::kWhite) {
    const float s = std::min(size.x, size.y);
    const AdMarksAt marks{{size.x / 2 - 14, size.y / 2 - 10}, {44, 44}, {0, 0}, {s * 0.8f, s * 0.8f}};
    const std::string captionKey = c.caption;
    return AdButton(*hb, parent, c, pos, size, marks, [&](qm::GameObject* g) {
        if (captionKey.empty()) {
            Img(g, "Icon", icon, {0, 0}, {s * 0.75f, s * 0.75f});
            return;
        }
        Img(g, "Icon", icon, {-size.x / 2 + s * 0.45f, 0}, {s * 0.6f, s * 0.6f});
        Caption(g, captionKey, {s * 0.3f, 0}, {size.x - s * 0.8f, size.y - 10}, UiKit::kMinButtonFont, captionColour);
    });
}

qm::Button* TradeButton(qm::GameObject* parent, const Control& c, int slot) {
    qm::Button* b = Btn(parent, c, "ui/round", {kSlotX[slot], kButtonY}, kButtonSize);
    Caption(b->gameObject(), c.caption, {0, 0}, kButtonSize - Vec2{16, 10}, 42, Palette::kWhite);
    return b;
}

// The group has no offset of its own, so its buttons are placed in the canvas's own pixels. It
// starts hidden, and its buttons are shown and hidden with it.
qm::GameObject* Group(qm::GameObject* canvas, const std::string& name) {
    qm::GameObject* g = Node(canvas, name);
    g->SetActive(false);
    return g;
}

qm::GameObject* Bubble(qm::GameObject* canvas, const std::string& name, qm::Color tint = Palette::kWhite) {
    qm::Image* img = Img(canvas, name, "bubble/right", kBubblePos, kBubbleSize, tint);
    img->gameObject()->SetActive(false);
    return img->gameObject();
}

qm::Text* BubbleText(qm::GameObject* bubble, Vec2 pos, Vec2 size, int font, qm::Color ink = Palette::kInk) {
    qm::Text* t = Label(bubble, "Text", "", pos, size, font, ink);
    t->bold = true;
    return t;
}

// The coin gain and loss bursts, by the balance display on the canvas.
qm::GameObject* CoinEffect(qm::World& w, const std::string& name, bool gain) {
    qm::GameObject* root = w.CreateTemplate(name);
    // A gain starts 110 below the balance and has a positive travel, a loss starts 40 below and
    // has a negative one. The start and the sign of travel belong together, so change them as a
    // pair.
    root->transform().SetLocalPosition({Layout::Ui::kCoinPos.x - 150, Layout::Ui::kCoinPos.y - (gain ? 110 : 40), 0});
    for (int i = 0; i < 5; ++i) {
        // The coins step 18 pixels from -36 to 36 and every second one sits 14 higher. At 64
        // across they overlap into a heap.
        qm::Image* coin = Img(root, "Coin" + std::to_string(i), "icon/coin",
                              {static_cast<float>(i - 2) * 18.0f, static_cast<float>((i % 2) * 14)}, {64, 64});
        if (!gain) coin->color = qm::Color{1.0f, 0.72f, 0.68f, 1};
    }
    auto* burst = root->AddComponent<CoinBurst>();
    burst->travel = gain ? 90.0f : -110.0f;
    return root;
}

// Fills the lists by appending, so it must run once on empty lists. The back and front views of a
// guest are added in the same pass and therefore share the index g, which is also the row in the
// Glyphs table.
void BuildFigures(qm::World& w, DataManager* dm, MainManager* mm) {
    for (int g = 0; g < Glyphs::kGuestCount; ++g) {
        const std::string n = std::to_string(g);
        const std::string tag = Glyphs::GuestTag(g);
        dm->guestBack.push_back(Figure(w, "GuestBack" + n, tag, "guest/" + n + "_back", kGuestOrder, "walk")->ref());
        dm->guestPositive.push_back(Figure(w, "Guest" + n, tag, "guest/" + n + "_front", kGuestOrder, "walk")->ref());
    }
    for (int p = 0; p < Glyphs::kPoliceCount; ++p)
        dm->police.push_back(
            Figure(w, "Police" + std::to_string(p), "Police", "police/" + std::to_string(p), kPoliceOrder, "walk")
                ->ref());
    // The arrested figures carry the same tags, "Robber" and "Thieves", that GuestTag gives to the
    // walking ones, so a change to a tag has to be made in both places.
    dm->robber = Figure(w, "ArrestedRobber", "Robber", "guest/arrested", kGuestOrder, "idle")->ref();
    dm->thieves = Figure(w, "ArrestedThief", "Thieves", "guest/arrested_thief", kGuestOrder, "idle")->ref();
    mm->faces = {Sprite("panel/face_robber"), Sprite("panel/face_thief")};
}

// An item's number is its position in the article list, and its type number is the position in
// articleImg. The order of both loops is therefore part of the data.
void BuildItems(qm::World& w, DataManager* dm) {
    for (int i = 0; i < Catalogue::kItemCount; ++i) {
        qm::GameObject* t = w.CreateTemplate("Article" + std::to_string(i));
        // The tag holds the type as decimal text, so it has to be turned back into a number to
        // look up articleImg.
        t->tag = std::to_string(Catalogue::TypeOfItem(i));
        const bool big = Catalogue::IsBigItem(i);
        if (big) t->layer = 8;
        // The resting place on the counter is stored in the template itself; big items are set
        // higher and further right.
        t->transform().SetLocalPosition(big ? kBigItemOffset : kSmallItemOffset);
        auto* sr = t->AddComponent<qm::SpriteRenderer>();
        sr->sprite = Sprite("item/" + std::to_string(i));
        sr->size = {ArtKit::ItemSize(i), ArtKit::ItemSize(i)};
        sr->sortingOrder = kItemOrder;
        dm->article.push_back(t->ref());
    }
    dm->day = {Sprite("day/earlier"), Sprite("day/current"), Sprite("day/later")};
    for (int t = 0; t < Catalogue::kTypeCount; ++t) dm->articleImg.push_back(Sprite("type/" + std::to_string(t)));
}

void BuildCounterUi(qm::GameObject* canvas, MainManager* mm, HomeBtn* hb) {
    // Button groups: 0 special offer, 1 robber, 2 thief's police call, 3 trade.
    qm::GameObject* g0 = Group(canvas, "Btn0");
    OfferButton(hb, g0, kControls.vip, "icon/star", {kSlotX[1], kButtonY}, kButtonSize, Palette::kInk);
    TradeButton(g0, kControls.refuse, 2);
    qm::GameObject* g1 = Group(canvas, "Btn1");
    TradeButton(g1, kControls.pay, 1);
    OfferButton(hb, g1, kControls.police, "icon/police", {kSlotX[2], kButtonY}, kButtonSize);
    qm::GameObject* g2 = Group(canvas, "Btn2");
    OfferButton(hb, g2, kControls.police, "icon/police", {kSlotX[0], kButtonY}, kButtonSize);
    qm::GameObject* g3 = Group(canvas, "Btn3");
    TradeButton(g3, kControls.deal, 1);
    TradeButton(g3, kControls.refuse, 2);
    mm->btn = {g0->ref(), g1->ref(), g2->ref(), g3->ref()};
    // Right to left the pair's order turns: the deal (or its stand-in) on the right.
    // The groups are hidden until a guest needs them: the counter's controller, always awake,
    // turns them before they are first shown.
    auto* pairs = mm->gameObject()->AddComponent<MirrorInArabic>();
    pairs->axis = (kSlotX[1] + kSlotX[2]) / 2;
    pairs->groups = {g0->ref(), g1->ref(), g3->ref()};

    // Bubbles: 0 the special offer, 1 the robber's demand, 2 an asking price, 3 a buyer's request.
    qm::GameObject* b0 = Bubble(canvas, "Head0");
    qm::Text* offer = Caption(b0, "special_offer", kBubbleBody, {430, 200}, 40, Palette::kInk);
    offer->bold = true;
    // The demand's and the request's red words read on a dark bubble only.
    qm::GameObject* b1 = Bubble(canvas, "Head1", Palette::kPanelDark);
    mm->robberText = BubbleText(b1, kBubbleBody, {430, 200}, 46, Palette::kCream)->ref<qm::Text>();
    qm::GameObject* b2 = Bubble(canvas, "Head2");
    Caption(b2, "asking", {-50, 95}, {300, 56}, 32, Palette::kWood);
    Img(b2, "Coin", "icon/coin", {-175, 10}, {60, 60});
    mm->thievesText = BubbleText(b2, {-45, 10}, {200, 90}, 58)->ref<qm::Text>();
    mm->discount = OfferButton(hb, b2, kControls.discount, "icon/discount", {165, 25}, {120, 120})->gameObject()->ref();
    qm::GameObject* b3 = Bubble(canvas, "Head3", Palette::kPanelDark);
    // The request's text runs from the bubble's left edge to the type's picture, set small enough
    // that the longest type name ("ElectronicProduct") keeps to one line.
    qm::Text* buy = BubbleText(b3, {-60, 30}, {330, 200}, 30, Palette::kCream);
    mm->buyText = buy->ref<qm::Text>();
    auto* pic = WorldSprite(b3, "Article", "type/0", {165, 80, 0}, {90, 90}, kBubbleOrder + 1);
    mm->article = pic->ref<qm::SpriteRenderer>();
    mm->dou = OfferButton(hb, b3, kControls.doubled, "icon/double", {165, -30}, {110, 90})->gameObject()->ref();
    mm->head = {b0->ref(), b1->ref(), b2->ref(), b3->ref()};
    for (qm::GameObject* g : {g0, g1, g2, g3}) ToWorldSpace(g, kButtonOrder);
    for (qm::GameObject* b : {b0, b1, b2, b3}) ToWorldSpace(b, kBubbleOrder);
}

// The shop sign and the two item panels hang on the back wall in the same place.
void BuildItemPanels(qm::GameObject* canvas, MainBtn* mb) {
    qm::GameObject* sign = Img(canvas, "ShopName", "ui/round", kPanelPos, kPanelSize, Palette::kWoodDark)->gameObject();
    Img(sign, "Inner", "ui/round", {0, 0}, kPanelSize - Vec2{24, 24}, Palette::kWood);
    Img(sign, "Emblem", "art/shop_logo", {-320, 0}, {180, 180});
    Caption(sign, "title", {60, 0}, {620, 150}, 90, Palette::kCream)->bold = true;
    mb->shopName = sign->ref();

    auto rich = [](qm::GameObject* p, const std::string& name, Vec2 pos, Vec2 size, int font) {
        return Label(p, name, "", pos, size, font, Palette::kWhite)->ref<qm::Text>();
    };
    // The name keeps its catalogue colour on a plate of its own; the rest of the panel is dark
    // enough for the condition's red.
    auto plate = [](qm::GameObject* p, Vec2 pos, Vec2 size) {
        return Img(p, "Plate", "ui/round", pos, size, Palette::kCream)->gameObject()->AddComponent<TitlePlate>();
    };
    qm::GameObject* sell = Img(canvas, "Sell", "ui/round", kPanelPos, kPanelSize, Palette::kPanelDark)->gameObject();
    TitlePlate* sellPlate = plate(sell, {0, 70}, {840, 80});
    mb->sellTitle = rich(sell, "Title", {0, 70}, {820, 66}, 48);
    sellPlate->title = mb->sellTitle;
    mb->sellTypeText = rich(sell, "Type", {-205, 2}, {400, 60}, 34);
    mb->sellFinenessText = rich(sell, "Fineness", {205, 2}, {400, 60}, 34);
    mb->sellValuationText = rich(sell, "Valuation", {-110, -64}, {300, 60}, 34);
    mb->sellValueText = rich(sell, "Value", {130, -64}, {300, 60}, 42);
    sell->SetActive(false);
    mb->sell = sell->ref();

    qm::GameObject* sharp = Img(canvas, "Sharp", "ui/round", kPanelPos, kPanelSize, Palette::kInk)->gameObject();
    Img(sharp, "Mark", "icon/police", {-350, 50}, {80, 80});
    TitlePlate* sharpPlate = plate(sharp, {0, 50}, {600, 84});
    mb->sharpTitle = rich(sharp, "Title", {0, 50}, {660, 76}, 50);
    sharpPlate->title = mb->sharpTitle;
    mb->sharpValuationText = rich(sharp, "Valuation", {-110, -52}, {300, 60}, 36);
    mb->sharpValueText = rich(sharp, "Value", {130, -52}, {300, 60}, 44);
    sharp->SetActive(false);
    mb->sharp = sharp->ref();
    for (qm::GameObject* g : {sign, sell, sharp}) ToWorldSpace(g, kPanelOrder);
}

// The daily summary's two buttons side by side, their captions set alike.
constexpr int kSummaryButtonFont = 44;

// The daily summary: the day, four figures, the bonus offer and the way on.
void BuildDailyPanel(MainManager* mm, HomeBtn* hb) {
    qm::GameObject* p = mm->daily.get();
    if (ControllerKit::Lacks({{"MainManager.daily", p}})) return;
    mm->dailyText = Label(p, "DailyText", "", {0, 300}, {760, 90}, 60, Palette::kWoodDark)->ref<qm::Text>();
    mm->dailyText->bold = true;
    struct Row {
        const char* key;
        qm::Ref<qm::Text>* text;
        qm::Color colour;
    };
    const Row rows[] = {{"inventory_value", &mm->inventoryValueText, Palette::kWoodDark},
                        {"earn", &mm->earnText, Palette::kTealDark},
                        {"consumption", &mm->consumptionText, Palette::kRed},
                        {"profits", &mm->profitsText, Palette::kGreen}};
    float y = 170;
    for (const Row& r : rows) {
        Img(p, std::string("Row_") + r.key, "ui/round", {0, y}, {760, 96}, Palette::kCreamDark);
        LocLabel(p, std::string("Label_") + r.key, r.key, {-180, y}, {360, 80}, 42, Palette::kInk);
        Img(p, std::string("Coin_") + r.key, "icon/coin", {60, y}, {56, 56});
        *r.text = Label(p, std::string("Value_") + r.key, "", {220, y}, {260, 80}, 48, r.colour)->ref<qm::Text>();
        y -= 112;
    }
    if (qm::Text* t = mm->profitsText.get()) {
        auto* tint = t->gameObject()->AddComponent<SignTint>();
        tint->gain = Palette::kGreen;
        tint->loss = Palette::kRed;
    }
    // The bonus button is the wider one: its caption needs the width of "Compensation", which
    // must never be broken.
    AdButton(
        *hb, p, kControls.bonus, {-170, -340}, {390, 130}, {{-150, 0}, {60, 60}, {0, 0}, {110, 110}},
        [mm](qm::GameObject* b) {
            mm->dailyAdText =
                Label(b, "DailyAdText", "", {34, 0}, {300, 116}, kSummaryButtonFont, Palette::kInk)->ref<qm::Text>();
        });
    qm::Button* close = Btn(p, kControls.carryOn, "ui/round", {215, -340}, {300, 130});
    LocLabel(close->gameObject(), "Label", kControls.carryOn.caption, {0, 0}, {270, 110}, kSummaryButtonFont,
             Palette::kWhite);
}

}  // namespace

// Finds the controllers, also inactive ones, and passes them to the builders that fill their
// fields. The controllers, the counter canvas and the daily panel have to exist before this call.
void BuildEncounterContent(const GameRoots& r) {
    qm::World& w = r.controllers->world();
    DataManager* dm = r.controllers->GetComponentInChildren<DataManager>(true);
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);
    HomeBtn* hb = r.controllers->GetComponentInChildren<HomeBtn>(true);
    MainBtn* mb = r.controllers->GetComponentInChildren<MainBtn>(true);

    BuildFigures(w, dm, mm);
    BuildItems(w, dm);
    BuildCounterUi(r.worldCanvasMain, mm, hb);
    BuildItemPanels(r.worldCanvasMain, mb);
    BuildDailyPanel(mm, hb);

    // Replaces the whole list: 0 gain, 1 loss, 2 the loss for a decoration. BuildDecorations puts
    // its sparkle at index 3, so it has to run after this, or the sparkle is dropped.
    hb->effect = {CoinEffect(w, "CoinGain", true)->ref(), CoinEffect(w, "CoinLoss", false)->ref(),
                  CoinEffect(w, "DecorationLoss", false)->ref()};
    // If no such object exists, the field is left as it was.
    if (qm::GameObject* begin = FindDeep(r.canvas, "Begin")) mb->begin = begin->ref();
}

}  // namespace SceneBuilder
