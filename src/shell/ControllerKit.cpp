/*
 * Puts null checks around the camera, the audio manager and scene references, so controllers can
 * call these early: Dis then gives 0, ShownSelf false, and the others do nothing.
 */
#include "shell/ControllerKit.h"

#include "platform/Engine.h"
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

}  // namespace ControllerKit
