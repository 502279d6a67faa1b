/*
 * Shared helpers for the ad adapters, stateless apart from a fallback settings object: they reach
 * the buttons and the music through the Screens and AudioManager singletons and do nothing when
 * those are missing. A load report enters through AfterLoadReport, which sets each button and then
 * tints the visuals.
 */
#include "ads/AdMarks.h"

#include "data/Prefs.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/World.h"
#include "shell/AudioManager.h"
#include "shell/Screens.h"

namespace AdMarks {

const qm::ads::AdSettings& Settings(const qm::Engine& engine) {
    // Static because a reference to it is returned and must outlive the call.
    static const qm::ads::AdSettings none;
    return engine.adSettings ? *engine.adSettings : none;
}

bool InGameScene(const qm::World& world) { return world.activeSceneName() == "Build"; }

void RewardIsLoaded(qm::GameObject* button, bool ready) {
    if (!button) return;
    if (auto* b = button->GetComponent<qm::Button>()) b->interactable = ready;
    const int n = button->transform().childCount();
    // The marker is found by position: with three children, index 2 is switched. A child appended
    // after it would be toggled instead.
    if (n > 0) button->transform().GetChild(n - 1)->SetActive(!ready);
}

void Tint(qm::Color colour) {
    Screens* hb = Screens::Instance;
    if (!hb) return;  // an ad report can come while the loading screen shows: no buttons yet
    for (auto& r : hb->btnSr)
        if (auto* sr = r.get()) sr->color = colour;
    for (auto& r : hb->btnImg)
        if (auto* img = r.get()) img->color = colour;
    for (auto& r : hb->btnText)
        if (auto* t = r.get()) t->color = colour;
}

void AfterLoadReport(const qm::World& world, bool ready, bool loaded) {
    Screens* hb = Screens::Instance;
    if (!hb || !InGameScene(world)) return;
    for (auto& b : hb->btn) RewardIsLoaded(b.get(), ready);
    Tint(loaded ? qm::Color::White() : kDimmed);
}

void SaveMusic(float& t) {
    AudioManager* am = AudioManager::Instance;
    // Without a player t keeps its earlier value.
    if (!am || !am->MusicPlayer) return;
    t = am->MusicPlayer->time();
    am->MusicPlayer->Stop();
}

void ResumeMusic(float t) {
    // With any other setting the music stays stopped, as SaveMusic left it.
    if (Prefs::GetInt("Voice", 1) != 1) return;
    AudioManager* am = AudioManager::Instance;
    if (!am || !am->MusicPlayer) return;
    am->MusicPlayer->SetTime(t);
    am->MusicPlayer->Play();
}

}  // namespace AdMarks
