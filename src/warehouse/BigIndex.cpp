#include "warehouse/BigIndex.h"


void BigIndex::Awake() {}
