#pragma once
// Taking a bonus the way a player does: once a video is at hand, press its button and watch the
// video to its end.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdMiddleware.h"
#include "support/Harness.h"

inline bool AdReady() { return AdMiddleware::_adMiddleware && AdMiddleware::_adMiddleware->AdIsLoaded(); }

// `label`: what the player reads on the button (its caption's text key, or its role).
inline void PressAndWatch(Harness& h, const std::string& label) {
    ASSERT_TRUE(h.RunUntil(AdReady, 10.0)) << "no video loaded for " << label;
    h.Do("press-label " + label);
    h.Do("ad watch");
}
