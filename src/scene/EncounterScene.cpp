// The counter: guest figures, items, bubbles, button groups and the item panels.
#include "scene/SceneBuilder.h"

namespace SceneBuilder {

void BuildEncounterContent(const GameRoots& roots) { (void)roots; }

}  // namespace SceneBuilder
