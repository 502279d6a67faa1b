// The decorations the player buys: the counter set around the shelves and window of the shop, the
// home set on the shop front and pavement, the counter's buy button, the floating message of a
// purchase and the sparkle at a new piece. Pieces never stand where a control or the drawer is.
#include <string>

#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/World.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/Disappear.h"
#include "shell/EdgeAnchor.h"
#include "shell/FadingPlate.h"
#include "shell/InertWhile.h"
#include "shell/TextShadow.h"

namespace SceneBuilder {

using namespace UiKit;
using qm::Vec2;
using qm::Vec3;

namespace {

struct Piece {
    const char* sprite;
    Vec3 pos;  // centre, local to the screen's root
    Vec2 size;
    int order;
};

// Behind the guests and the counter board, in front of the back wall, shelves and window.
constexpr int kWallOrder = -16;
// Standing on the counter top like the items.
constexpr int kCounterTopOrder = 6;

// Counter set, in purchase order (local to the counter strip; the counter top is at y = 0.3). The
// guest stands at x = -1.5, the items lie right of it, the bubbles and buttons fill x -0.7 … 5 from
// y 2.6 up to 6.6, the buy button x -5.2 … -2.6 around y 5.6; the storage button covers the wall's
// upper left and the day strip its top.
const Piece kCounterPieces[] = {
    {"deco/shop_plant", {4.55f, 1.0f, 0}, {1.2f, 1.4f}, kCounterTopOrder},
    {"deco/shop_painting", {0.25f, 10.75f, 0}, {1.7f, 1.4f}, kWallOrder},
    {"deco/shop_cat", {-4.45f, 0.82f, 0}, {1.1f, 1.1f}, kCounterTopOrder},
    {"deco/wall_clock", {-1.6f, 10.75f, 0}, {1.2f, 1.2f}, kWallOrder},
    {"deco/shop_vase", {4.3f, 9.95f, 0}, {0.8f, 1.15f}, kWallOrder},
    {"deco/shop_garland", {3.2f, 11.45f, 0}, {3.3f, 0.72f}, kWallOrder},
    {"deco/shop_bell", {3.35f, 0.55f, 0}, {0.8f, 0.64f}, kCounterTopOrder},
    {"deco/shop_lamp", {5.0f, 2.4f, 0}, {0.8f, 1.2f}, kWallOrder},
};

// Home set, in purchase order (world units, home root at the origin; the street runs at y = -5).
// The start button covers x -2.3 … 2.3 around y -5.2 and the two side buttons lie below y -6.9.
constexpr int kHomeOrder = -5;
const Piece kHomePieces[] = {
    {"deco/plant", {-4.55f, -3.6f, 0}, {1.3f, 1.3f}, kHomeOrder},
    {"deco/window_box", {-1.5f, -2.3f, 0}, {4.4f, 0.77f}, kHomeOrder},
    {"deco/lantern", {-4.42f, 0.55f, 0}, {0.8f, 0.8f}, kHomeOrder},
    {"deco/bench", {-3.3f, -4.55f, 0}, {1.6f, 1.1f}, kHomeOrder},
    {"deco/balloons", {4.35f, 0.3f, 0}, {1.1f, 1.4f}, kHomeOrder},
    {"deco/chalkboard", {3.3f, -4.4f, 0}, {1.0f, 1.34f}, kHomeOrder},
    {"deco/pennants", {0.0f, 4.05f, 0}, {9.4f, 0.6f}, kHomeOrder},
    {"deco/flowers", {4.6f, -3.65f, 0}, {1.3f, 1.3f}, kHomeOrder},
    {"deco/star", {-3.75f, 4.85f, 0}, {0.9f, 0.9f}, kHomeOrder},
};

// The counter's buy button, on the shelves left of the guest's bubble and below the item panel
// (counter canvas pixels, 100 to a unit of the strip). It stays with the counter: under the day strip
// there is no room for it on a 3:4 screen.
constexpr Vec2 kDecorationBtnPos{-390, 560};
constexpr Vec2 kDecorationBtnSize{250, 116};
constexpr int kDecorationBtnOrder = 14;

void Place(qm::GameObject* root, const std::string& prefix, const Piece* pieces, size_t n,
           std::vector<qm::Ref<qm::GameObject>>& into) {
    for (size_t i = 0; i < n; ++i) {
        const Piece& p = pieces[i];
        auto* sr = WorldSprite(root, prefix + std::to_string(i), p.sprite, p.pos, p.size, p.order);
        sr->gameObject()->SetActive(false);
        into.push_back(sr->gameObject()->ref());
    }
}

}  // namespace

void BuildDecorations(const GameRoots& r) {
    HomeBtn* hb = r.controllers->GetComponentInChildren<HomeBtn>(true);
    qm::World& w = r.controllers->world();
    Place(r.main, "Decoration", kCounterPieces, std::size(kCounterPieces), hb->decoration);
    Place(r.home, "DecorationHome", kHomePieces, std::size(kHomePieces), hb->decorationHome);

    constexpr Control kBuy{"DecorationBtn", "", "decoration", Palette::kTealDark, "HomeBtn.Decoration"};
    qm::Button* buy = Btn(r.worldCanvasMain, kBuy, "ui/round", kDecorationBtnPos, kDecorationBtnSize);
    Img(buy->gameObject(), "Icon", "icon/decoration", {-82, 0}, {76, 76});
    Img(buy->gameObject(), "Coin", "icon/coin", {-18, 0}, {44, 44});
    hb->decorationText =
        Label(buy->gameObject(), "Price", "", {58, 0}, {130, 70}, 40, Palette::kCream)->ref<qm::Text>();
    ToWorldSpace(buy->gameObject(), kDecorationBtnOrder);
    // A purchase short of money opens the coin offer, which must not open over a guest walking in.
    qm::Ref<MainBtn> counter = r.controllers->GetComponentInChildren<MainBtn>(true)->ref<MainBtn>();
    buy->gameObject()->AddComponent<InertWhile>()->inert = [counter] { return counter && counter->GuestWalkingIn(); };
    buy->gameObject()->SetActive(false);
    hb->decorationBtn = buy->gameObject()->ref();

    // The floating message of a purchase rests at (0, 500) and rises to 600 as it fades.
    qm::GameObject* msgLayer = Node(r.canvas, "HomeTextLayer");
    msgLayer->AddComponent<EdgeAnchor>()->edge = EdgeAnchor::Edge::Top;
    // Its plate keeps the white words readable over the wallpaper and the panels it rises past.
    qm::Image* plate =
        Img(msgLayer, "HomeTextPlate", "ui/round", {0, 500}, {1000, 120}, qm::Color{0.1f, 0.06f, 0.03f, 0});
    qm::Text* shade = Label(msgLayer, "HomeTextShadow", "", {0, 500}, {1000, 120}, 52, Palette::kInk);
    qm::Text* msg = Label(msgLayer, "HomeText", "", {0, 500}, {1000, 120}, 52, Palette::kWhite);
    plate->gameObject()->AddComponent<FadingPlate>()->source = msg->ref<qm::Text>();
    msg->bold = shade->bold = true;
    shade->gameObject()->AddComponent<TextShadow>()->source = msg->ref<qm::Text>();
    msg->gameObject()->SetActive(false);
    hb->homeText = msg->ref<qm::Text>();

    // effect[3]: a sparkle where the new piece appears.
    qm::GameObject* sparkle = w.CreateTemplate("DecorationSparkle");
    auto* sr = sparkle->AddComponent<qm::SpriteRenderer>();
    sr->sprite = Sprite("fx/decoration");
    sr->size = {2.4f, 2.4f};
    sr->sortingOrder = 20;
    sparkle->AddComponent<Disappear>();
    if (hb->effect.size() < 4) hb->effect.resize(4);
    hb->effect[3] = sparkle->ref();
}

}  // namespace SceneBuilder
