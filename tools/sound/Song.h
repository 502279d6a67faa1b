#pragma once
// What a music loop is made of: chords, notes and the song that times them.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sound/Canvas.h"

namespace soundgen {

struct Chord {
    int bass;                  // root, in the bass register
    int fifth;                 // the bass's second note
    std::vector<int> voicing;  // for the keys or pad
};

struct Note {
    double beat, len;
    int midi;
    double vel;
};

// A loop of whole bars; its length in samples is an exact number of beats.
class Song {
public:
    // Throws unless the loop is a whole, even number of samples: anything else
    // would drift against the beat at the seam or break the rate halving.
    Song(double bpm, int bars) : bpm_(bpm), bars_(bars) {
        const double exact = bars * 4 * 60.0 / bpm * kSynthRate;
        samples_ = std::llround(exact);
        if (std::abs(exact - static_cast<double>(samples_)) > 1e-6 || samples_ % 2 != 0)
            throw std::runtime_error("tempo " + std::to_string(bpm) + " gives no whole-sample loop");
    }
    double Sec(double beat) const { return beat * 60.0 / bpm_; }
    long long samples() const { return samples_; }
    int bars() const { return bars_; }

private:
    double bpm_;
    int bars_;
    long long samples_ = 0;
};

// Swung eighths: the off-beat eighth comes late.
double Swing(double beat, double amount);

void Melody(Canvas& c, const Song& song, const std::vector<Note>& notes, double swing,
            const std::function<void(Canvas&, double, double, double, double)>& play);

// Mixes a loop down: the send through the room, then half the rate, centred, at its level.
Signal MasterLoop(Signal dry, Signal send, double room, double wet);

}  // namespace soundgen
