#include "sound/Song.h"

#include "sound/Reverb.h"

namespace soundgen {

double Swing(double beat, double amount) {
    const double whole = std::floor(beat);
    const double frac = beat - whole;
    return std::abs(frac - 0.5) < 1e-9 ? whole + 0.5 + amount : beat;
}

void Melody(Canvas& c, const Song& song, const std::vector<Note>& notes, double swing,
            const std::function<void(Canvas&, double, double, double, double)>& play) {
    for (const Note& n : notes) play(c, song.Sec(Swing(n.beat, swing)), song.Sec(n.len), n.midi, n.vel);
}

Signal MasterLoop(Signal dry, Signal send, double room, double wet) {
    AddReverb(send, kSynthRate, room, 0.45, 1.0, true);
    for (size_t i = 0; i < dry.size(); ++i) dry[i] += wet * send[i];
    Signal out = HalveLoop(dry);
    RemoveMean(out);
    Normalize(out, -10.0);
    return out;
}

}  // namespace soundgen
