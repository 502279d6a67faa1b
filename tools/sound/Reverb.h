#pragma once
#include <cstddef>
#include <vector>

#include "sound/Dsp.h"

namespace soundgen {

// A small Schroeder-style room: parallel damped combs into series allpasses.
class Reverb {
public:
    Reverb(int rate, double room, double damp) : feedback_(room), damp_(damp) {
        static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int kAllpasses[] = {556, 441, 341, 225};
        const double scale = rate / 44100.0;
        for (int len : kCombs) combs_.push_back({Signal(static_cast<size_t>(len * scale), 0.0), 0, 0.0});
        for (int len : kAllpasses) allpasses_.push_back({Signal(static_cast<size_t>(len * scale), 0.0), 0});
    }

    double Process(double x) {
        const double in = x * 0.06;
        double out = 0;
        for (Comb& c : combs_) {
            const double y = c.buf[c.pos];
            c.store = y * (1 - damp_) + c.store * damp_;
            c.buf[c.pos] = in + c.store * feedback_;
            if (++c.pos == c.buf.size()) c.pos = 0;
            out += y;
        }
        for (Allpass& a : allpasses_) {
            const double b = a.buf[a.pos];
            a.buf[a.pos] = out + b * 0.5;
            if (++a.pos == a.buf.size()) a.pos = 0;
            out = b - out;
        }
        return out;
    }

private:
    struct Comb {
        Signal buf;
        size_t pos;
        double store;
    };
    struct Allpass {
        Signal buf;
        size_t pos;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    double feedback_, damp_;
};

// Adds a reverb of `dry` to itself. For a loop the room runs over it twice and
// keeps the second pass, so the tail of the end is heard over the start.
void AddReverb(Signal& s, int rate, double room, double damp, double wet, bool loop);

}  // namespace soundgen
