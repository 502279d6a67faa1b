#include "shell/GameCamera.h"

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "shell/Screens.h"

GameCamera* GameCamera::Instance = nullptr;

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
}

float GameCamera::HalfHeightFor(float width, float height, float refSize, float refAspect) {
    float aspect = width / height;
    return refAspect * refSize / aspect;
}

float GameCamera::DisFor(float s) {
    if (s >= 9.557334f) return s - 15.0057f;
    return (9.557334f - s) / (-5.0f) - 5.448366f;
}

void GameCamera::Start() {
    auto& input = gameObject()->world().input();
    screenHeight = static_cast<float>(input.screenHeight());
    screenWidth = static_cast<float>(input.screenWidth());
    fact_aspect_ratio = screenWidth / screenHeight;
    // The game keeps this shape in the window from now on.
    input.SetGameAspect(fact_aspect_ratio);
    float s = init_aspect_ratio * orthographicsize / fact_aspect_ratio;
    if (auto* cam = gameObject()->GetComponent<qm::Camera>()) cam->orthographicSize = s;
    dis = DisFor(s);
    if (Screens::Instance)
        if (auto* m = Screens::Instance->main.get()) m->transform().SetPosition({0, dis, 0});
}
