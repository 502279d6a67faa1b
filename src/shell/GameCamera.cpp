/*
 * Sizes the camera from the window's shape so that the visible width stays constant, and derives
 * from that size the height dis at which the counter strip rests. Start fits once and then listens
 * for view changes; each later fit moves the strip along, and Update corrects strip moves that
 * were already under way. Join must run before Start, because uses_ is read unchecked.
 */
#include "shell/GameCamera.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "shell/Screens.h"

GameCamera* GameCamera::Instance = nullptr;

namespace {
// Longer than any move of the counter strip (0.5 s).
constexpr double kStaleFor = 2.0;
constexpr float kSame = 1e-4f;
}  // namespace

void GameCamera::Awake() {
    Instance = this;
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    r.Add("GameCamera.orthographicsize", o, &orthographicsize);
    r.Add("GameCamera.init_aspect_ratio", o, &init_aspect_ratio);
    r.Add("GameCamera.screenHeight", o, &screenHeight);
    r.Add("GameCamera.screenWidth", o, &screenWidth);
    r.Add("GameCamera.fact_aspect_ratio", o, &fact_aspect_ratio);
    r.Add("GameCamera.dis", o, &dis);
}

void GameCamera::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (gameObject()) gameObject()->world().input().SetViewListener({});
}

float GameCamera::HalfHeightFor(float width, float height, float refSize, float refAspect) {
    float aspect = width / height;
    return refAspect * refSize / aspect;
}

// Both branches give -5.448366 at 9.557334, so the height does not jump there. A 1080 x 2400
// screen has aspect 0.45 and half-height 11.947, which gives about -3.059.
float GameCamera::DisFor(float s) {
    if (s >= 9.557334f) return s - 15.0057f;
    return (9.557334f - s) / (-5.0f) - 5.448366f;
}

void GameCamera::Start() {
    Fit(false);
    // From now on the layout follows the window, refitted before the next touch is read.
    std::weak_ptr<const void> alive = weak_from_this();
    // The weak pointer is tested first, so a view change after this component is gone does not
    // touch it.
    gameObject()->world().input().SetViewListener([this, alive] {
        if (!alive.expired()) Fit(true);
    });
}

void GameCamera::Fit(bool again) {
    auto& input = gameObject()->world().input();
    const float oldDis = dis;
    screenHeight = static_cast<float>(input.screenHeight());
    screenWidth = static_cast<float>(input.screenWidth());
    fact_aspect_ratio = screenWidth / screenHeight;
    float s = init_aspect_ratio * orthographicsize / fact_aspect_ratio;
    if (auto* cam = gameObject()->GetComponent<qm::Camera>()) cam->orthographicSize = s;
    dis = DisFor(s);
    qm::GameObject* m = uses_->screens.main.get();
    if (!m) return;
    const qm::Vec3 p = m->transform().position();
    if (!again) {
        m->transform().SetPosition({0, dis, 0});
        return;
    }
    if (dis == oldDis) return;
    // The strip rests at dis (the counter) or -dis (the drawer), or moves between them: it keeps its
    // share of the way.
    const float t = std::fabs(oldDis) > kSame ? (p.y - oldDis) / (-2.0f * oldDis) : 0.0f;
    // With oldDis -5, dis -4 and the strip at 5, t is 1 and the strip goes to 4; at 0, t is 0.5
    // and it stays at 0.
    m->transform().SetPosition({p.x, dis - 2.0f * dis * t, p.z});
    stale_.push_back({oldDis, gameObject()->world().time().time + kStaleFor});
}

void GameCamera::Update() {
    if (stale_.empty()) return;
    qm::GameObject* m = uses_->screens.main.get();
    const double now = gameObject()->world().time().time;
    if (m) {
        const qm::Vec3 p = m->transform().position();
        for (const Stale& st : stale_) {
            // Only a strip standing exactly at an old resting height is moved; one still on its
            // way passes untouched.
            if (std::fabs(p.y - st.dis) < kSame)
                m->transform().SetPosition({p.x, dis, p.z});
            else if (std::fabs(p.y + st.dis) < kSame)
                m->transform().SetPosition({p.x, -dis, p.z});
        }
    }
    std::erase_if(stale_, [now](const Stale& st) { return st.until < now; });
}
