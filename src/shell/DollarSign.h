#pragma once
// The dollar sign of an amount row whose figure is a text of its own. Right to left the row's parts
// swap sides, which would put the sign after the figure; there a copy of the figure with the sign in
// front ("$27.85", as the money panel writes amounts) stands in for both.
#include "platform/GameObject.h"
#include "platform/Text.h"

class DollarSign : public qm::ComponentOf<DollarSign> {
public:
    qm::Ref<qm::Text> amount;
    void Update() override;

private:
    qm::Ref<qm::Text> joined_;
    bool rtl_ = false;
    float signAlpha_ = 1, amountAlpha_ = 1;
};
