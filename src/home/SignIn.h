#pragma once
// The seven-day sign-in calendar.
#include "platform/GameObject.h"

class SignIn : public qm::ComponentOf<SignIn> {
public:
    static SignIn* Instance;

    void Awake() override;
    void OnDestroy() override;

    // The advertisement claim's reward: the day's reward, doubled.
    void DoubleSignBtnOnClickAd();
};
