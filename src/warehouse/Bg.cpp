/*
 * Lists each room with the encounter on waking; Join must come first.
 */
#include "warehouse/Bg.h"

#include "shell/Encounter.h"

void Bg::Awake() { uses_->encounter.bg.push_back(qm::RefTo(this)); }
