// The cash: money templates, the drawer compartments' hand-out behaviour, the hand-over pieces.
#include "scene/SceneBuilder.h"

namespace SceneBuilder {

void BuildCashContent(const GameRoots& roots) { (void)roots; }

}  // namespace SceneBuilder
