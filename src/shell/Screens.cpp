/*
 * Defines the shared controller pointer, which is null until one is set.
 */
#include "shell/Screens.h"

Screens* Screens::Instance = nullptr;
