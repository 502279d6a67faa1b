/*
 * Mixes a scaled reverb into a signal in place, without changing its length.
 */
#include "sound/Reverb.h"

namespace soundgen {

void AddReverb(Signal& s, int rate, double room, double damp, double wet, bool loop) {
    Reverb r(rate, room, damp);
    Signal out(s.size());
    // A loop runs twice through the same Reverb; the second pass overwrites the first and begins
    // with its tail.
    const int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < s.size(); ++i) out[i] = r.Process(s[i]);
    for (size_t i = 0; i < s.size(); ++i) s[i] += wet * out[i];
}

}  // namespace soundgen
