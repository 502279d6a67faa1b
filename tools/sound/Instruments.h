#pragma once
// Each adds one note to a canvas: start and lengths in seconds, vel 0..1.
#include <cstdint>

#include "sound/Canvas.h"

namespace soundgen {

// Electric piano: a 1:1 FM pair whose brightness fades after the hammer, and a
// short tine ping on top.
void EPiano(Canvas& c, double start, double len, double midi, double vel);
// Round bass: a sine with a few harmonics that soften after the pluck.
void Bass(Canvas& c, double start, double len, double midi, double vel);
// Vibraphone: fundamental and its fourth-octave-ish partial, motor tremolo.
void Vibes(Canvas& c, double start, double len, double midi, double vel);
// Marimba: wooden bar, quick decay.
void Marimba(Canvas& c, double start, double len, double midi, double vel);
// Warm pad: three slightly detuned voices of soft harmonics, slow swell.
void Pad(Canvas& c, double start, double len, double midi, double vel);
// Nylon-ish pluck: a Karplus-Strong string, excited with seeded noise.
void Pluck(Canvas& c, double start, double len, double midi, double vel, uint64_t seed);

void Kick(Canvas& c, double start, double vel);
void Shaker(Canvas& c, double start, double vel, uint64_t seed);
// Brush on a snare: a soft swish with a hint of drum body.
void Brush(Canvas& c, double start, double vel, uint64_t seed);
// Rim click of a bossa pattern.
void Rim(Canvas& c, double start, double vel, uint64_t seed);

// Struck bell with slightly stretched partials; f in Hz.
void Bell(Canvas& c, double start, double length, double f, double vel, double tau);
// Bright metallic ping for coins: a sine with an FM shimmer that dies quickly.
void Ping(Canvas& c, double start, double length, double f, double vel, double tau);

}  // namespace soundgen
