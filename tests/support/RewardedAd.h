#pragma once
// Taking a bonus the way a player does: once a video is at hand, press its button and watch the
// video to its end.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdMiddleware.h"
#include "support/Harness.h"

inline bool AdReady() { return AdMiddleware::_adMiddleware && AdMiddleware::_adMiddleware->AdIsLoaded(); }

inline void PressAndWatch(Harness& h, const std::string& operation) {
    ASSERT_TRUE(h.RunUntil(AdReady, 10.0)) << "no video loaded for " << operation;
    h.Do("press " + operation);
    h.Do("ad watch");
}
