// The way out of a hand-over that the drawer cannot cover.
#include "encounter/MainBtn.h"

void MainBtn::Update() {}
void MainBtn::CallOff() {}
