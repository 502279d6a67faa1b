#pragma once
// The sound effects, each a whole clip at kFxRate.
#include <cstdint>

#include "sound/Dsp.h"

namespace soundgen {

Signal Click();
// Two quick pings, the second a fourth higher: the sound of one coin.
Signal Coin();
// Coins stacking up: a fast rising arpeggio of pings.
Signal CoinUp();
// A decoration appears: an airy rising swish with a twinkle of high bells.
Signal Show();
// A reward is collected: a quick upward sweep into a warm chime.
Signal Get();
// Shop door bell: ding-dong.
Signal Start();
// Cash register: the key, the drawer rolling out, the bell.
Signal Cashier();
// Alert for trouble at the counter: a rounded two-cycle siren.
Signal Alarm();
// Refusal: two soft low bonks, the second lower.
Signal Error();
// A piece flies into the drawer: a quick rising swish and a light tap on arrival.
Signal ArrowShoot();
// Repair succeeded: a rising arpeggio into a held major chord.
Signal Success();
// Repair failed: a soft muted horn sliding down, wah, wah, wah, waaah.
Signal Failure();
// Pleased customer, "hey!": pitch rises, vowel glides from e to ee.
Signal CheerVoice(double basePitch, double formantScale, uint64_t seed);
// Disappointed customer, "aww": pitch sinks, vowel rounds from aw to oo.
Signal SadVoice(double basePitch, double formantScale, uint64_t seed);

}  // namespace soundgen
