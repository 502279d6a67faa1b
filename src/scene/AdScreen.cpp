// The look of the simulated ads: a full-screen sponsor card with its "Ad" badge, the countdown ring
// and a close button, or a banner strip along the bottom.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "scene/Glyphs.h"
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "scene/Wiring.h"

namespace SceneBuilder {

using namespace UiKit;
using qm::Vec2;

namespace {

// Canvas pixels; the card shrinks to fit between the top row and the countdown on short screens.
constexpr Vec2 kCardSize{880, 1160};
// Poster and text offsets are measured from the card's centre in unscaled card pixels; the card's
// own scale shrinks them together.
constexpr Vec2 kPosterPos{0, 200}, kPosterSize{560, 560};
constexpr float kNameY = -170, kLineY = -270;
constexpr Vec2 kBadgeSize{190, 90};
constexpr Vec2 kCloseSize{300, 144};
// The FromEdge values count inwards from the top or bottom of the visible canvas, so these rows
// follow its height. kTopRowX is a distance from the centre, and the reading direction picks its
// sign.
constexpr float kTopRowFromEdge = 115, kTopRowX = 355;
constexpr float kRingFromEdge = 270, kHintFromEdge = 95;
constexpr float kRingRadius = 112;
constexpr int kTicks = 60;
constexpr float kCardGap = 20;
constexpr qm::Color kBackdrop{0.13f, 0.08f, 0.05f, 0.96f};
constexpr qm::Color kTickSpent{1, 1, 1, 0.16f};
constexpr float kBannerFromEdge = 90;
constexpr Vec2 kBannerSize{1040, 150};

bool RightToLeft(const qm::World& world) { return world.engine().localization.language() == "Arabic"; }

void Badge(qm::GameObject* parent, Vec2 pos, Vec2 size, int font) {
    qm::GameObject* b = Img(parent, "Badge", "ui/round", pos, size, Palette::kGold)->gameObject();
    LocLabel(b, "Label", "ad_badge", {0, 2}, size - Vec2{20, 16}, font, Palette::kInk)->bold = true;
}

// half is half the canvas height. The root itself moves to the bottom, so the children are placed
// around the strip's centre; with half = 960 the root sits at -870.
qm::ads::AdView* Banner(qm::GameObject* root, int sponsor, float half) {
    const float side = RightToLeft(root->world()) ? 1.0f : -1.0f;
    root->transform().SetLocalPosition({0, -half + kBannerFromEdge, 0});
    Img(root, "Strip", "ui/round", {0, 0}, kBannerSize, Palette::kCream, true);
    Img(root, "Poster", "ad/sponsor_" + std::to_string(sponsor), {side * 440, 0}, {124, 124});
    // The text box leans 40 pixels towards the poster. Left to right it spans -350 to 270, clear
    // of the poster's edge at -378 and the badge's at 365; right to left mirrors this.
    LocLabel(root, "Name", "ad_sponsor_" + std::to_string(sponsor), {side * 40, 22}, {620, 60}, 42, Palette::kWoodDark)
        ->bold = true;
    LocLabel(root, "Line", "ad_line_" + std::to_string(sponsor), {side * 40, -36}, {620, 50}, 32, Palette::kWood);
    Badge(root, {-side * 430, 0}, {130, 70}, 36);
    // A banner's view gets no ticks, hints or close button here.
    return root->AddComponent<qm::ads::AdView>();
}

}  // namespace

qm::ads::AdView* BuildAdView(qm::World& world, const qm::ads::AdViewSetup& setup) {
    // Wraps any index, negative ones included, into range: with four sponsors, -1 % 4 is -1,
    // adding 4 gives 3, and the last remainder keeps 3.
    const int sponsor = ((setup.sponsor % Glyphs::kSponsorCount) + Glyphs::kSponsorCount) % Glyphs::kSponsorCount;
    const std::string id = std::to_string(sponsor);
    qm::GameObject* root = world.CreateObject(setup.format == qm::ads::AdFormat::Banner ? "AdBanner" : "AdView");
    // The visible canvas, half its height: the top row and the countdown keep to its edges.
    const float half = world.input().CanvasHalfHeight();
    if (setup.format == qm::ads::AdFormat::Banner) {
        qm::ads::AdView* v = Banner(root, sponsor, half);
        CheckWiring(*root);
        return v;
    }
    // The side the badge sits on; the close button takes the other.
    const float start = RightToLeft(world) ? 1.0f : -1.0f;

    qm::Image* back = root->AddComponent<qm::Image>();
    back->sprite = Sprite("ui/white");
    back->size = {1080, 1920};
    back->color = kBackdrop;
    back->stretchToScreen = true;
    back->raycastTarget = true;

    const float topRowY = half - kTopRowFromEdge;
    const Vec2 ringPos{0, -half + kRingFromEdge};
    // The card gets the space left between the close button's lower edge and the top of the ring.
    // With half = 960 that is 753 down to -558, or 1311 pixels, so the card keeps its full size;
    // with half = 800 it is 991 pixels and the scale drops to about 0.85.
    const float cardTop = topRowY - kCloseSize.y / 2 - kCardGap, cardBottom = ringPos.y + kRingRadius + kCardGap;
    const float cardScale = std::min(1.0f, (cardTop - cardBottom) / kCardSize.y);
    qm::GameObject* card =
        Img(root, "Card", "ui/panel", {0, (cardTop + cardBottom) / 2}, kCardSize, Palette::kCream, true)->gameObject();
    card->transform().SetLocalScale({cardScale, cardScale, 1});
    Img(card, "Poster", "ad/sponsor_" + id, kPosterPos, kPosterSize);
    LocLabel(card, "Name", "ad_sponsor_" + id, {0, kNameY}, {780, 100}, 64, Palette::kWoodDark)->bold = true;
    LocLabel(card, "Line", "ad_line_" + id, {0, kLineY}, {780, 80}, 44, Palette::kWood);
    Img(card, "Rule", "ui/round", {0, kLineY - 90}, {420, 10}, Palette::kCreamDark);
    LocLabel(card, "Pitch", "ad_pitch", {0, kLineY - 170}, {760, 110}, 40, Palette::kTealDark);

    Badge(root, {start * kTopRowX, topRowY}, kBadgeSize, 46);

    static constexpr Control kClose{"Close", "ad_close", "", Palette::kRed, qm::ads::AdView::kCloseOperation};
    // Opposite the badge: left to right, start is -1 and the button lands at +355. The icon and
    // caption inside use start as well, so the icon comes first in either reading direction.
    qm::Button* close = Btn(root, kClose, "ui/round", {-start * kTopRowX, topRowY}, kCloseSize);
    Img(close->gameObject(), "Icon", "icon/close", {start * 95, 0}, {64, 64});
    LocLabel(close->gameObject(), "Label", kClose.caption, {-start * 30, 0}, {180, 110}, 44, Palette::kWhite);

    // Added before the ring, because the loop below fills its tick list.
    qm::ads::AdView* view = root->AddComponent<qm::ads::AdView>();
    // The disc's radius is 102, while the ticks are centred at 112 and reach 9 pixels inwards, so
    // they just clear it.
    qm::GameObject* ring =
        Img(root, "Ring", "ui/circle", ringPos, {2 * kRingRadius - 20, 2 * kRingRadius - 20}, Palette::kWoodDark)
            ->gameObject();
    for (int i = 0; i < kTicks; ++i) {
        // Clockwise from the top, so the lit part shrinks the way a clock hand runs.
        const float a = (90.0f - 360.0f * static_cast<float>(i) / kTicks) * 3.14159265f / 180.0f;
        // Tick 0 is at the top and tick 15 at the right, and they are pushed in that order, so an
        // index in view->ticks is also a clockwise position. They are children of the root, not of
        // the ring, hence the added ringPos.
        qm::Image* t = Img(root, "Tick" + std::to_string(i), "ad/tick",
                           {ringPos.x + std::cos(a) * kRingRadius, ringPos.y + std::sin(a) * kRingRadius}, {18, 18},
                           Palette::kGold);
        view->ticks.push_back(t->ref<qm::Image>());
    }
    // The same gold the ticks are created with, so the ring starts out fully lit.
    view->tickLit = Palette::kGold;
    view->tickSpent = kTickSpent;
    // Starts empty; its text is reached through view->seconds.
    qm::Text* secs = Label(ring, "Seconds", "", {0, 0}, {180, 140}, 84, Palette::kCream);
    secs->bold = true;
    view->seconds = secs->ref<qm::Text>();
    // Only AdMob's rewarded video holds its reward back from a player who leaves early.
    const bool earnByWatching = setup.format == qm::ads::AdFormat::Rewarded && setup.network == "AdMob";
    qm::Text* playing = LocLabel(root, "Playing", earnByWatching ? "ad_watch_to_earn" : "ad_playing",
                                 {0, -half + kHintFromEdge}, {900, 70}, 40, Palette::kCreamDark);
    view->playingHint = playing->gameObject()->ref();
    // Shares its place with the playing hint, so it starts hidden and the two should not be active
    // together.
    qm::Text* watched = LocLabel(root, "Watched", setup.format == qm::ads::AdFormat::Rewarded ? "ad_earned" : "ad_done",
                                 {0, -half + kHintFromEdge}, {900, 70}, 40, Palette::kGold);
    watched->gameObject()->SetActive(false);
    view->watchedHint = watched->gameObject()->ref();
    view->closeButton = close->ref<qm::Button>();
    // Comes last, once all the view's references have been set.
    CheckWiring(*root);
    return view;
}

}  // namespace SceneBuilder
