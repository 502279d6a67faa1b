#include "warehouse/SmallIndex.h"


void SmallIndex::Awake() {}
