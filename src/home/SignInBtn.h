#pragma once
// One day cell of the sign-in calendar: pulses while it can be claimed today, greys out once claimed.
#include <cstdint>
#include <string>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"

class SignIn;

class SignInBtn : public qm::ComponentOf<SignInBtn> {
public:
    qm::TweenSequence quence;
    qm::Ref<qm::Image> money, box;
    qm::Ref<qm::Text> day, num;
    qm::Ref<qm::GameObject> received, noChecked, check;

    // 1: claimable today; 2: claimed (in the claimed look of `calendar`); anything else changes nothing.
    void UpdateSignBtn(int32_t state, const SignIn& calendar);
    // A banknote day's amount label: what the day pays, or once claimed what its claim paid.
    void ShowAmount(int32_t cents);
    static std::string Amount(int32_t cents);
};
