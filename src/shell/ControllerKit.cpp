#include "shell/ControllerKit.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "shell/AudioManager.h"
#include "shell/GameCamera.h"

namespace ControllerKit {

float Dis() { return GameCamera::Instance ? GameCamera::Instance->dis : 0.0f; }

void Play(const std::string& sound) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(sound);
}

void SetShown(const qm::Ref<qm::GameObject>& g, bool on) {
    if (auto* o = g.get()) o->SetActive(on);
}

void SetText(const qm::Ref<qm::Text>& t, const std::string& s) {
    if (auto* p = t.get()) p->text = s;
}

bool ShownSelf(const qm::Ref<qm::GameObject>& g) { return g && g->activeSelf(); }

bool Lacks(std::initializer_list<Need> needs, const char* file, int line, const char* function) {
    std::string missing;
    for (const Need& n : needs)
        if (!n.what) missing += (missing.empty() ? "" : ", ") + std::string(n.name);
    if (missing.empty()) return false;
    std::string path = file;
    if (const size_t src = path.rfind("src/"); src != std::string::npos) path = path.substr(src + 4);
    const std::string site = path + ":" + std::to_string(line);
    // Once per call site and game, so a frame step that keeps failing does not flood the log.
    if (qm::Engine::Get().loggedOnce.insert(site).second) {
        qm::Log::Error(std::string(function) + " (" + site + "): no " + missing);
    }
    return true;
}

}  // namespace ControllerKit
