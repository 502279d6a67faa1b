#pragma once
#include "platform/GameObject.h"

// A short spray of coins by the balance display that removes itself: the coins rise into the
// display for a gain and tumble out of it for a loss.
class CoinBurst : public qm::ComponentOf<CoinBurst> {
public:
    float travel = 90.0f;   // canvas pixels each coin moves; negative moves down
    float duration = 0.8f;  // seconds until the burst is gone
    void Start() override;
};
