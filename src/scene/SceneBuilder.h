#pragma once
// Builds the two scenes in code: 0, the loading scene, and 1, the game scene "Build".
#include <span>
#include <string>

#include "platform/LocalizationPackage.h"
#include "platform/World.h"
#include "platform/ads/AdView.h"

namespace SceneBuilder {

// Registers both scenes with the world (loading one does not build the other).
void RegisterScenes(qm::World& world);
void BuildLoadingScene(qm::World& world);
void BuildGameScene(qm::World& world);

// Parts of the game scene, one file each.
struct GameRoots {
    qm::GameObject* canvas = nullptr;
    qm::GameObject* controllers = nullptr;  // every controller, added before any part is built
    qm::GameObject* home = nullptr;
    qm::GameObject* main = nullptr;
    qm::GameObject* warehouse = nullptr;
    qm::GameObject* worldCanvasMain = nullptr;  // UI that moves with the counter strip
};
void BuildHomeScreen(const GameRoots& roots);
void BuildCounterScreen(const GameRoots& roots);
void BuildPanels(const GameRoots& roots);
// The guests, items, bubbles and button groups of the counter.
void BuildEncounterContent(const GameRoots& roots);
// The money templates, the drawer's hand-out behaviour and the hand-over pieces.
void BuildCashContent(const GameRoots& roots);
// The room template, the expansion sign, the item card and the warehouse panels.
void BuildWarehouseContent(const GameRoots& roots);
// The arrest report, the repair panel and the repair's success effect.
void BuildUnlockPanels(const GameRoots& roots);

// The decorations of both sets, the counter's buy button and the purchase message (DecorationScene.cpp).
void BuildDecorations(const GameRoots& roots);
// The settings panel's switches and language button (SettingsScene.cpp).
void BuildSettingsPanel(const GameRoots& roots);
// The rows other builders add to the settings panel read right to left in Arabic too.
void MirrorSettingsRows(const GameRoots& roots);
// The sign-in calendar and the seventh day's gift panel (SignInScene.cpp).
void BuildSignInPanel(const GameRoots& roots);
// The money panel, the compartment glows and the "Hints" switch.
void BuildCountingAids(const GameRoots& roots);

// Interface elements follow their screen edge; bands beside the game in a wider window (last:
// the bands are drawn over everything).
void BuildScreenShape(const GameRoots& roots);
void BuildSideBands(qm::GameObject* canvas);

// Fills the crew of controllers once the scene is built and hands it to each (HandOverCrew.cpp); a scene
// that lacks one is refused.
void HandOverCrew(qm::World& world);

// The notice shown while progress cannot be saved; built last so it lies above everything.
void BuildSaveNotice(qm::GameObject* canvas);

// Every key the game asks the texts table for (TextKeys.cpp); a key used in code goes there too.
std::span<const char* const> TextKeys();
// One sentence naming the listed keys the table lacks; empty when it has them all.
std::string MissingTexts(const qm::LocalizationPackage& texts);

// The simulated ads' view over the game (AdScreen.cpp).
qm::ads::AdView* BuildAdView(qm::World& world, const qm::ads::AdViewSetup& setup);
// Each rewarded video's reward, handed down to the ads from the controllers that give it (Rewards.cpp).
void HandDownRewards();

}  // namespace SceneBuilder
