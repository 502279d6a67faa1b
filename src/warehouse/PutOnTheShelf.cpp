#include "warehouse/PutOnTheShelf.h"


void PutOnTheShelf::Awake() {}
void PutOnTheShelf::Put() {}
void PutOnTheShelf::DestroyPut() {}
