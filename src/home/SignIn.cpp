#include "home/SignIn.h"

SignIn* SignIn::Instance = nullptr;

void SignIn::Awake() { Instance = this; }

void SignIn::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SignIn::DoubleSignBtnOnClickAd() {}
