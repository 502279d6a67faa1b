#pragma once
// What both ad adapters do alike: the availability marks on the ad buttons and the music around an ad.
#include "platform/GameObject.h"
#include "platform/ads/AdSettings.h"

namespace AdMarks {

// The build's ad settings (unit and slot ids); empty ones where a run has none.
const qm::ads::AdSettings& Settings(const qm::Engine& engine);

// The dimmed look of the ad visuals while no ad is at hand: white at alpha 128/255.
inline constexpr qm::Color kDimmed{1, 1, 1, 128.0f / 255.0f};

// Whether the active scene is the game scene "Build"; the marks change only there.
bool InGameScene(const qm::World& world);
// One ad button: interactable with its marker (last child) hidden when an ad is ready, else the reverse.
void RewardIsLoaded(qm::GameObject* button, bool ready);
// Every entry of HomeBtn's btnSr, btnImg and btnText, in that order of lists.
void Tint(qm::Color colour);
// After a load report, only in the game scene of `world`: every ad button of HomeBtn.btn in list order by `ready`,
// then the visuals full after a load, dimmed after a failed one.
void AfterLoadReport(const qm::World& world, bool ready, bool loaded);

// Before an ad: t takes the music position and the music stops.
void SaveMusic(float& t);
// After an ad: with "Voice" at 1 (the default) the music goes on from t.
void ResumeMusic(float t);

}  // namespace AdMarks
