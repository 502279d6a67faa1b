/*
 * Holds the one shared Encounter pointer, null until an implementation sets it.
 */
#include "shell/Encounter.h"

Encounter* Encounter::Instance = nullptr;
