#include "warehouse/Bg.h"


void Bg::Awake() {}
