#pragma once
// The music loops, each at kSynthRate, to be stored at kMusicRate.
#include "sound/Dsp.h"

namespace soundgen {

// Relaxed swing in F: keys, bass, vibraphone tune, brushes.
Signal ShopMusic();
// Light bossa in C: nylon guitar, bass, marimba tune, rim and shaker.
Signal StreetMusic();
// Slow and warm in E flat: pad, keys arpeggio, soft bass, vibraphone.
Signal EveningMusic();

}  // namespace soundgen
