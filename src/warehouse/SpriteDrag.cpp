#include "warehouse/SpriteDrag.h"

SpriteDrag* SpriteDrag::Instance = nullptr;

void SpriteDrag::Awake() { Instance = this; }
void SpriteDrag::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
void SpriteDrag::OnMouseDown() {}
void SpriteDrag::OnMouseDrag() {}
void SpriteDrag::OnMouseUp() {}
bool SpriteDrag::Inert() const { return false; }
