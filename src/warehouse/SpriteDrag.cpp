/*
 * Turns a press, drag and release on the row of rooms into a pan that ends on one of the stops in
 * Screens::posArray. The press decides whether a gesture exists at all, the drag slides the row
 * and hides the selection, and the release picks a stop and tweens there. The arrows skip the
 * gesture and go through Step, but share SnapTo, so index, target and the running tween stay in
 * agreement.
 */
#include "warehouse/SpriteDrag.h"

#include <cmath>

#include "data/DataManager.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/TweenExt.h"
#include "platform/UIElement.h"
#include "platform/World.h"
#include "shell/Encounter.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"
#include "warehouse/WarehouseBtn.h"

SpriteDrag* SpriteDrag::Instance = nullptr;

namespace {
using Geometry::kRoomWidth;
constexpr float kSnapSeconds = 0.2f;
// Below this joystick speed a held pointer is a jitter, not a pan.
constexpr float kStillSpeed = 0.5f;

}  // namespace

bool SpriteDrag::HideSelection() {
    MainManager& mm = uses_->main;
    mm.HideFrames();
    if (auto* card = mm.information.get()) card->SetActive(false);
    return true;
}

void SpriteDrag::Awake() {
    Instance = this;
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    r.Add("SpriteDrag.limit", o, &limit);
    r.Add("SpriteDrag.speed", o, &speed);
    r.Add("SpriteDrag.sensitivity", o, &sensitivity);
    r.Add("SpriteDrag.index", o, &index);
    r.Add("SpriteDrag.target", o, &target);
}

void SpriteDrag::OnDestroy() {
    // A newer instance may have taken the pointer already; only its current holder clears it.
    if (Instance == this) Instance = nullptr;
}

// Asked again at every event, so a purchase that starts in mid-drag also stops the pan.
bool SpriteDrag::Inert() const { return uses_->encounter.isBuy || uses_->data.isExist; }

void SpriteDrag::OnMouseDown() {
    qm::Input& input = gameObject()->world().input();
    // A press on a pop-up, the card or the curtain belongs to them, not to the row behind.
    qm::UIElement* ui = input.RaycastUI(input.pointer());
    gesture_ = !Inert() && !(ui && !ui->worldSpace);
    if (!gesture_) return;
    uses_->storage.x = input.PointerWorld().x;
    qm::Vec2 p = input.pointer();
    oriMousePos = {p.x, p.y, 0};
    // Measured at each press because an expansion can lengthen the row: three children let it
    // slide two room widths left.
    limit = static_cast<float>(transform().childCount() - 1) * kRoomWidth;
}

void SpriteDrag::OnMouseDrag() {
    if (!gesture_ || Inert()) return;
    qm::World& world = gameObject()->world();
    qm::Input& input = world.input();
    const qm::Vec2 now = input.pointer();
    // A speed, not a distance: 2 world units from the anchor at speed 2.5 gives 5 units per
    // second.
    const float v = speed * (input.PointerWorld().x - input.ScreenToWorld({oriMousePos.x, oriMousePos.y}).x);
    qm::Vec3 pos = transform().position();
    if (v > 0 && pos.x >= 0) {
        transform().SetPosition({0, pos.y, pos.z});
        // Moving the anchor to the pointer at either end makes the row respond at once when the
        // drag turns back.
        oriMousePos = {now.x, now.y, 0};
    } else if (v < 0 && pos.x <= -limit) {
        transform().SetPosition({-limit, pos.y, pos.z});
        oriMousePos = {now.x, now.y, 0};
    } else {
        if (std::fabs(v) > kStillSpeed && world.hierarchyVersion() != selectionHiddenAt_ && HideSelection())
            selectionHiddenAt_ = world.hierarchyVersion();
        // The further the pointer is from where it went down, the faster the row slides.
        qm::Vec3 local = transform().localPosition();
        local.x += v * world.time().deltaTime;
        transform().SetLocalPosition(local);
    }
}

void SpriteDrag::OnMouseUp() {
    if (!gesture_) return;
    // Cleared before the inert check, so a release that is ignored still ends the gesture.
    gesture_ = false;
    if (Inert()) return;
    Screens* hb = &uses_->screens;
    if (hb->posArray.empty()) return;
    const float x = transform().position().x;
    // The lean is proportional to x and so points away from the first room: at 0.1, a row at -10
    // aims for -11.
    const float aim = x + x * sensitivity;
    // Ties keep the earlier stop.
    size_t best = 0;
    for (size_t i = 1; i < hb->posArray.size(); ++i)
        if (std::fabs(hb->posArray[i] - aim) < std::fabs(hb->posArray[best] - aim)) best = i;
    SnapTo(best);
}

void SpriteDrag::SnapTo(size_t stop) {
    index = static_cast<int32_t>(stop);
    target = uses_->screens.posArray[stop];
    // The slide in progress is dropped first, or two tweens would pull x towards different stops.
    snap_.Kill();
    snap_ = qm::DOMoveX(*gameObject(), target, kSnapSeconds);
    snap_.SetEase(qm::Ease::Linear);
}

void SpriteDrag::Step(int by) {
    if (Inert()) return;
    const std::vector<float>& stops = uses_->screens.posArray;
    if (stops.empty()) return;
    // From where the row comes to rest: a second tap during a slide goes one stop further.
    const float from = snap_.IsActive() ? target : transform().position().x;
    size_t at = 0;
    for (size_t i = 1; i < stops.size(); ++i)
        if (std::fabs(stops[i] - from) < std::fabs(stops[at] - from)) at = i;
    // Signed, so one step back from stop 0 gives -1 and is ignored rather than wrapping round to a
    // huge index.
    const auto to = static_cast<std::ptrdiff_t>(at) + by;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(stops.size())) return;
    HideSelection();
    SnapTo(static_cast<size_t>(to));
}
