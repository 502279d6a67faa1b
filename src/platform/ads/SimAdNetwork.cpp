/*
 * Answers ad loads after a delay and puts ads on screen in the current engine's world. Load
 * decides between filled and not filled from the fill settings; Present builds a view, gives it
 * the caller's handlers and makes it modal. One full-screen ad can be up at a time, tracked
 * through view_, while banners are built apart from that. Without a world, loading and presenting
 * do nothing.
 */
#include "platform/ads/SimAdNetwork.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/ads/SimAdmob.h"
#include "platform/ads/SimPangle.h"

namespace qm::ads {

SimAdNetwork::SimAdNetwork(const AdSettings& s)
    : fill_(s.fill),
      length_(s.adLength),
      loadSeconds_(s.loadSeconds),
      admob_(std::make_unique<SimAdmob>(*this)),
      pangle_(std::make_unique<SimPangle>(*this)) {}

SimAdNetwork::~SimAdNetwork() = default;

admob::Client& SimAdNetwork::admob() { return *admob_; }
pangle::Client& SimAdNetwork::pangle() { return *pangle_; }

// Drops the settings made per network, so a general fill must be set before the exceptions to it.
void SimAdNetwork::SetFill(Fill f) {
    fill_ = f;
    networkFill_.clear();
}

void SimAdNetwork::SetFill(const std::string& network, Fill f) { networkFill_[network] = f; }

Fill SimAdNetwork::fill(const std::string& network) const {
    auto it = networkFill_.find(network);
    return it == networkFill_.end() ? fill_ : it->second;
}

// Returns without calling done when there is no world.
void SimAdNetwork::Load(const std::string& network, std::weak_ptr<const void> owner, std::function<void(bool)> done) {
    World* w = Engine::Get().world;
    if (!w) return;
    ++loads_;
    // Ad loads run on real time in the SDKs, so the game's time scale does not hold them up.
    w->scheduler().After(
        std::move(owner), loadSeconds_,
        [this, network, done = std::move(done)] {
            // Looked up when the delay ends, so a SetFill made while the load is pending still
            // decides its result.
            const Fill f = fill(network);
            bool filled = true;
            if (f == Fill::None) filled = false;
            if (f == Fill::Flaky) filled = Engine::Get().random.Range(0, 2) == 0;
            done(filled);
        },
        true);
}

// A view whose object is already marked destroyed counts as not showing, even if the reference
// still resolves.
AdView* SimAdNetwork::showing() const {
    AdView* v = view_.get();
    return v && !v->gameObject()->isDestroyed() ? v : nullptr;
}

AdView* SimAdNetwork::Build(World& w, const AdViewSetup& setup) {
    if (builder_) return builder_(w, setup);
    // Without a look of its own: a plain layer over everything and a close button.
    GameObject* root = w.CreateObject("AdView");
    auto* back = root->AddComponent<Image>();
    back->size = {Input::kCanvasW * 4, Input::kCanvasH * 4};
    back->color = {0, 0, 0, 0.9f};
    GameObject* close = w.CreateObject("Close", root);
    close->transform().SetLocalPosition({420, 820, 0});
    close->AddComponent<Image>()->size = {144, 144};
    auto* view = root->AddComponent<AdView>();
    Button* b = close->AddComponent<Button>();
    b->Wire(AdView::kCloseOperation);
    b->label = "close";
    view->closeButton = RefTo(b);
    // Wakes the view now, which registers the operation the button is wired to without waiting for
    // a later flush.
    w.FlushAwake();
    return view;
}

bool SimAdNetwork::Present(const std::string& network, AdFormat format, std::function<void()> onComplete,
                           std::function<void()> onClose) {
    World* w = Engine::Get().world;
    if (!w || showing()) return false;
    AdViewSetup setup{network, format, length_, shown_};
    AdView* view = Build(*w, setup);
    if (!view) return false;
    // Counted only after a view was built, so a failed build leaves the same sponsor number for
    // the next try.
    ++shown_;
    view->length = length_;
    view->onComplete = std::move(onComplete);
    view->onClose = std::move(onClose);
    // Must follow the new length: a view drawn at its default 5 seconds would otherwise show 5
    // instead of, say, 30 until its first Update.
    view->Refresh();
    view_ = RefTo(view);
    // AdView::Close gives the modal slot back if the view still holds it.
    w->input().SetModal(view->gameObject());
    return true;
}

// Leaves view_ and shown_ alone, so a banner neither blocks Present nor uses up a sponsor number.
// The result is empty without a world or when the builder returns null.
Ref<GameObject> SimAdNetwork::PresentBanner(const std::string& network) {
    World* w = Engine::Get().world;
    if (!w) return {};
    AdViewSetup setup{network, AdFormat::Banner, length_, shown_};
    if (builder_) {
        if (AdView* v = builder_(*w, setup)) {
            v->enabled = false;  // a banner does not count down
            return v->gameObject()->ref();
        }
        return {};
    }
    GameObject* strip = w->CreateObject("AdBanner");
    // The 60 is half the strip's height of 120, which puts the lower edge of a centred image at
    // -kCanvasH / 2.
    strip->transform().SetLocalPosition({0, -Input::kCanvasH / 2 + 60, 0});
    auto* img = strip->AddComponent<Image>();
    img->size = {Input::kCanvasW, 120};
    img->color = {0.9f, 0.9f, 0.9f, 1};
    return strip->ref();
}

}  // namespace qm::ads
