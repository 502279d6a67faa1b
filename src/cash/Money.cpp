#include "cash/Money.h"

Money* Money::Instance = nullptr;

void Money::Awake() { Instance = this; }
void Money::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
void Money::GenerateMoney() {}
void Money::Sort(int, int, int) {}
void Money::Instantiate(float, int, int) {}
void Money::Instantiation(float, int, int) {}
