#include "cash/MoneyMove.h"


void MoneyMove::Move() {}
