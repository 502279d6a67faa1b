#pragma once
// Every control of a scene names the operation it is wired to; a name nobody registered would make
// a tap do nothing at all, so the game scene checks its wiring as soon as its controllers are awake.
#include <string>
#include <vector>

#include "platform/World.h"

namespace SceneBuilder {

// The operations that buttons of the world (scene objects, shown or not, and templates) are wired to
// but the registry does not hold, sorted, each once.
std::vector<std::string> UnresolvedOperations(const qm::World& world);

// The same for the controls of one subtree, shown or not: a view built while the game runs (the ad view).
std::vector<std::string> UnresolvedOperations(const qm::GameObject& root);

// The controls (named by their path) with neither caption nor role, or whose label is not the key
// of the caption drawn on them: scripts press a control by what the player reads on it.
std::vector<std::string> MislabelledControls(const qm::World& world);
std::vector<std::string> MislabelledControls(const qm::GameObject& root);

// Awakes what was built, then logs an error naming each unresolved operation and each mislabelled
// control; debug builds (and so the tests) also throw std::logic_error naming them all, so a
// miswired scene cannot pass unseen.
void CheckWiring(qm::World& world);
// The same check for the subtree under `root`, after awaking what was built.
void CheckWiring(qm::GameObject& root);

}  // namespace SceneBuilder
