// The warehouse: the room template, the expansion sign, the item card and the warehouse panels.
#include "scene/SceneBuilder.h"

namespace SceneBuilder {

void BuildWarehouseContent(const GameRoots& roots) { (void)roots; }

}  // namespace SceneBuilder
