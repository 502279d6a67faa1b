#include "warehouse/PutOnTheFloor.h"


void PutOnTheFloor::Awake() {}
void PutOnTheFloor::Put() {}
void PutOnTheFloor::DestroyPut() {}
