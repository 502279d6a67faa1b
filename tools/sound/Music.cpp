/*
 * Writes out three eight-bar loops as chord tables, rhythm patterns and a tune, and renders them
 * to finished signals. Each function draws its instruments on separate canvases of equal length,
 * bar by bar, then lets Melody play the tune on its own canvas. The canvases are then summed with
 * fixed gains into a dry mix and a second mix for the reverb send, and both go to MasterLoop.
 * Positions are counted in beats, four to a bar, and Song::Sec turns them into seconds.
 */
#include "sound/Music.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "sound/Canvas.h"
#include "sound/Instruments.h"
#include "sound/Song.h"

namespace soundgen {

Signal ShopMusic() {
    const Song song(100, 8);
    // Each row holds the bass note, a second bass note and the keys voicing, as MIDI numbers. Rows
    // are read by bar number without a check, so there must be one for every bar of the song.
    const std::vector<Chord> chords = {
        {41, 48, {57, 60, 64}},      // Fmaj7
        {38, 45, {53, 57, 60, 64}},  // Dm9
        {43, 50, {53, 58, 62}},      // Gm7
        {36, 43, {52, 58, 62}},      // C9
        {41, 48, {57, 60, 64}},      // Fmaj7
        {45, 50, {55, 60, 64}},      // Am7 (into D7)
        {43, 50, {53, 58, 62}},      // Gm7
        {36, 43, {52, 58, 62}},      // C7
    };
    Canvas keys(kSynthRate, song.samples(), true);
    Canvas low(kSynthRate, song.samples(), true);
    Canvas drums(kSynthRate, song.samples(), true);
    Canvas lead(kSynthRate, song.samples(), true);
    const double swing = 0.1;
    // A running seed, raised before every noise hit so that no two sound alike. The fixed start
    // makes each render the same, but adding a hit shifts the seeds of all later ones.
    uint64_t hit = 0x5409;
    for (int bar = 0; bar < song.bars(); ++bar) {
        const Chord& ch = chords[bar];
        const double b = bar * 4.0;
        // Bar 6 turns to D7 for its second half.
        static const std::vector<int> kD7 = {54, 60, 64};
        // Bars count from zero, so 5 is the sixth. Both choices are existing vectors, so the
        // reference copies nothing.
        const std::vector<int>& late = bar == 5 ? kD7 : ch.voicing;
        for (size_t i = 0; i < ch.voicing.size(); ++i)
            EPiano(keys, song.Sec(b) + 0.012 * i, song.Sec(1.4), ch.voicing[i], 0.55);
        for (size_t i = 0; i < late.size(); ++i)
            EPiano(keys, song.Sec(Swing(b + 2.5, swing)) + 0.012 * i, song.Sec(1.2), late[i], 0.42);
        // Wraps round at the last bar, so the final approach note leads back to the start of the
        // loop.
        const int next = chords[(bar + 1) % chords.size()].bass;
        Bass(low, song.Sec(b), song.Sec(1.4), ch.bass, 0.9);
        Bass(low, song.Sec(Swing(b + 1.5, swing)), song.Sec(0.4), ch.bass, 0.55);
        // In the sixth bar this entry is 50, a D, not the fifth of A: it puts the root under the
        // D7 that follows half a beat later.
        Bass(low, song.Sec(b + 2), song.Sec(1.0), ch.fifth, 0.8);
        // Walks into the next bar from a semitone below: bar 8 plays 40 to reach the 41 of bar 1.
        Bass(low, song.Sec(Swing(b + 3.5, swing)), song.Sec(0.45), next - 1, 0.6);
        Kick(drums, song.Sec(b), 0.7);
        Kick(drums, song.Sec(b + 2), 0.55);
        Brush(drums, song.Sec(b + 1), 0.35, ++hit);
        Brush(drums, song.Sec(b + 3), 0.4, ++hit);
        // Odd steps are the off-beats and are played louder, which gives the groove its lift.
        for (int e = 0; e < 8; ++e) Shaker(drums, song.Sec(Swing(b + 0.5 * e, swing)), e % 2 ? 0.3 : 0.18, ++hit);
    }
    // Each note is start beat, length in beats, MIDI pitch and velocity. The tune stays within the
    // loop's 32 beats.
    const std::vector<Note> tune = {
        {0.5, 0.5, 72, 0.8},  {1, 0.5, 69, 0.7},    {1.5, 1.0, 72, 0.8},   {3, 0.5, 74, 0.7},    {3.5, 0.5, 72, 0.7},
        {4, 1.5, 69, 0.8},    {6, 0.5, 65, 0.7},    {6.5, 0.5, 67, 0.7},   {7, 1.0, 69, 0.8},    {8.5, 0.5, 70, 0.7},
        {9, 0.5, 74, 0.75},   {9.5, 1.0, 77, 0.85}, {11, 0.5, 76, 0.7},    {11.5, 0.5, 74, 0.7}, {12, 2.0, 72, 0.8},
        {14.5, 0.5, 70, 0.6}, {15, 1.0, 67, 0.7},   {16.5, 0.5, 72, 0.8},  {17, 0.5, 69, 0.7},   {17.5, 0.5, 72, 0.75},
        {18, 1.0, 77, 0.85},  {19, 0.5, 76, 0.7},   {19.5, 0.5, 72, 0.7},  {20, 1.0, 76, 0.8},   {21, 0.5, 74, 0.7},
        {21.5, 0.5, 72, 0.7}, {22, 0.5, 69, 0.7},   {22.5, 0.5, 72, 0.7},  {23, 1.0, 74, 0.8},   {24, 1.0, 70, 0.8},
        {25, 0.5, 69, 0.7},   {25.5, 0.5, 67, 0.7}, {26, 0.5, 65, 0.7},    {26.5, 0.5, 67, 0.7}, {27, 1.0, 69, 0.8},
        {28, 2.0, 67, 0.75},  {31, 0.5, 64, 0.6},   {31.5, 0.5, 67, 0.65},
    };
    // The instrument is passed as a function, and the same swing amount keeps the tune in step
    // with the backing.
    Melody(lead, song, tune, swing, Vibes);

    Signal dry(static_cast<size_t>(song.samples()));
    Signal send(dry.size());
    // One index serves all the canvases because each was made with song.samples().
    for (size_t i = 0; i < dry.size(); ++i) {
        const double k = keys.samples()[i] * 0.28, l = low.samples()[i] * 0.34, d = drums.samples()[i] * 0.4,
                     m = lead.samples()[i] * 0.3;
        dry[i] = k + l + d + m;
        // The bass is left out and the drums are lowered, since reverb on low notes would muddy
        // the mix.
        send[i] = k + 0.4 * d + m;
    }
    // Both mixes are moved, so neither may be read after this call.
    return MasterLoop(std::move(dry), std::move(send), 0.8, 0.35);
}

Signal StreetMusic() {
    const Song song(112, 8);
    // The second bass note is the fifth, seven semitones above low roots but five below higher
    // ones, as in 45 and 40. This holds the bass between 36 and 47.
    const std::vector<Chord> chords = {
        {36, 43, {52, 55, 59, 64}},  // Cmaj7
        {45, 40, {55, 60, 64, 67}},  // Am7
        {38, 45, {53, 57, 60, 65}},  // Dm7
        {43, 38, {53, 59, 62, 67}},  // G7
        {40, 47, {55, 59, 62, 64}},  // Em7
        {45, 40, {55, 61, 64, 67}},  // A7
        {38, 45, {53, 57, 60, 65}},  // Dm7
        {43, 38, {53, 59, 62, 67}},  // G7
    };
    Canvas guitar(kSynthRate, song.samples(), true);
    Canvas low(kSynthRate, song.samples(), true);
    Canvas drums(kSynthRate, song.samples(), true);
    Canvas lead(kSynthRate, song.samples(), true);
    // Also seeds the plucked strings, so a four-note strum uses four seeds. An even bar takes 12
    // for strings, 3 for rims and 8 for shakers, 23 in all.
    uint64_t hit = 0x57EE7;
    for (int bar = 0; bar < song.bars(); ++bar) {
        const Chord& ch = chords[bar];
        const double b = bar * 4.0;
        const std::vector<double> strums =
            bar % 2 ? std::vector<double>{0.5, 1.5, 3.0} : std::vector<double>{0, 1.5, 2.5};
        for (double s : strums) {
            // Only a strum on the first beat is accented. The exact comparison works because 0 is
            // written as a literal in the list.
            const double vel = s == 0 ? 0.75 : 0.6;
            for (size_t i = 0; i < ch.voicing.size(); ++i)
                Pluck(guitar, song.Sec(b + s) + 0.008 * i, song.Sec(0.9), ch.voicing[i], vel, ++hit);
        }
        Bass(low, song.Sec(b), song.Sec(1.4), ch.bass, 0.9);
        Bass(low, song.Sec(b + 1.5), song.Sec(0.45), ch.fifth, 0.6);
        Bass(low, song.Sec(b + 2), song.Sec(1.4), ch.fifth, 0.8);
        Bass(low, song.Sec(b + 3.5), song.Sec(0.45), ch.bass, 0.6);
        Kick(drums, song.Sec(b), 0.6);
        Kick(drums, song.Sec(b + 2), 0.5);
        // Three hits in one bar and two in the next form a clave across the pair, so the loop
        // needs an even number of bars to join up.
        const std::vector<double> clave = bar % 2 ? std::vector<double>{1, 2} : std::vector<double>{0, 1.5, 3};
        for (double r : clave) Rim(drums, song.Sec(b + r), 0.3, ++hit);
        for (int e = 0; e < 8; ++e) Shaker(drums, song.Sec(b + 0.5 * e), e % 2 ? 0.32 : 0.2, ++hit);
    }
    const std::vector<Note> tune = {
        {0, 1.0, 76, 0.8},    {1, 0.5, 79, 0.75},    {1.5, 0.5, 76, 0.7}, {2, 1.0, 74, 0.75},   {3, 1.0, 72, 0.7},
        {4, 1.5, 69, 0.8},    {5.5, 0.5, 72, 0.7},   {6, 1.5, 76, 0.8},   {7.5, 0.5, 74, 0.7},  {8, 1.0, 77, 0.8},
        {9, 0.5, 76, 0.7},    {9.5, 0.5, 74, 0.7},   {10, 1.0, 72, 0.75}, {11, 1.0, 69, 0.7},   {12, 1.5, 71, 0.8},
        {13.5, 0.5, 74, 0.7}, {14, 2.0, 67, 0.75},   {16, 1.0, 79, 0.8},  {17, 0.5, 76, 0.7},   {17.5, 0.5, 74, 0.7},
        {18, 1.0, 71, 0.75},  {19, 1.0, 74, 0.7},    {20, 1.5, 73, 0.8},  {21.5, 0.5, 76, 0.7}, {22, 1.0, 79, 0.8},
        {23, 1.0, 76, 0.7},   {24, 1.0, 77, 0.8},    {25, 0.5, 74, 0.7},  {25.5, 0.5, 69, 0.7}, {26, 1.0, 72, 0.75},
        {27, 0.5, 74, 0.7},   {27.5, 0.5, 72, 0.65}, {28, 1.0, 71, 0.75}, {29, 1.0, 74, 0.7},   {30, 1.0, 67, 0.7},
        {31, 0.5, 71, 0.65},  {31.5, 0.5, 74, 0.7},
    };
    // No swing here: the backing runs on straight eighths, and the tune must match it.
    Melody(lead, song, tune, 0.0, Marimba);

    Signal dry(static_cast<size_t>(song.samples()));
    Signal send(dry.size());
    for (size_t i = 0; i < dry.size(); ++i) {
        // The plucked guitar gets about twice the gain of the other parts.
        const double g = guitar.samples()[i] * 0.75, l = low.samples()[i] * 0.34, d = drums.samples()[i] * 0.38,
                     m = lead.samples()[i] * 0.34;
        dry[i] = g + l + d + m;
        send[i] = g + 0.3 * d + m;
    }
    return MasterLoop(std::move(dry), std::move(send), 0.75, 0.3);
}

Signal EveningMusic() {
    const Song song(75, 8);
    // Every voicing needs four notes, because the arpeggio below reads entries 0 to 3 without a
    // check.
    const std::vector<Chord> chords = {
        {39, 46, {51, 55, 58, 62}},  // Ebmaj7
        {36, 43, {55, 58, 60, 63}},  // Cm7
        {44, 39, {56, 60, 63, 67}},  // Abmaj7
        {46, 41, {53, 56, 58, 63}},  // Bb7sus4
        {39, 46, {51, 55, 58, 62}},  // Ebmaj7
        {43, 38, {53, 58, 62, 65}},  // Gm7
        {44, 39, {56, 60, 63, 67}},  // Abmaj7
        {46, 41, {53, 56, 58, 62}},  // Bb7
    };
    Canvas pad(kSynthRate, song.samples(), true);
    Canvas keys(kSynthRate, song.samples(), true);
    Canvas low(kSynthRate, song.samples(), true);
    Canvas drums(kSynthRate, song.samples(), true);
    Canvas lead(kSynthRate, song.samples(), true);
    uint64_t hit = 0xE7E;
    for (int bar = 0; bar < song.bars(); ++bar) {
        const Chord& ch = chords[bar];
        const double b = bar * 4.0;
        // Pads last the whole bar and fade for another second, so neighbouring chords overlap.
        for (int m : ch.voicing) Pad(pad, song.Sec(b), song.Sec(4.0), m, 0.5);
        // Climbs the chord, dips and climbs again. With the octave added, the first bar plays 63,
        // 67, 70, 74, 70, 67, 70, 74.
        static const int kArp[] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e)
            EPiano(keys, song.Sec(b + 0.5 * e), song.Sec(0.9), ch.voicing[kArp[e]] + 12, e == 0 ? 0.5 : 0.35);
        Bass(low, song.Sec(b), song.Sec(1.9), ch.bass, 0.85);
        Bass(low, song.Sec(b + 2), song.Sec(1.4), ch.fifth, 0.65);
        Bass(low, song.Sec(b + 3.5), song.Sec(0.45), ch.bass, 0.5);
        Kick(drums, song.Sec(b), 0.5);
        Brush(drums, song.Sec(b + 1), 0.3, ++hit);
        Brush(drums, song.Sec(b + 3), 0.34, ++hit);
        for (int e = 0; e < 8; ++e) Shaker(drums, song.Sec(b + 0.5 * e), e % 2 ? 0.16 : 0.1, ++hit);
    }
    const std::vector<Note> tune = {
        {1, 1.5, 74, 0.7},   {2.5, 0.5, 75, 0.6}, {3, 1.0, 79, 0.75},   {4, 2.0, 77, 0.75},  {6, 1.0, 75, 0.65},
        {7, 1.0, 72, 0.65},  {8, 1.5, 75, 0.7},   {9.5, 0.5, 72, 0.6},  {10, 1.5, 79, 0.75}, {11.5, 0.5, 77, 0.6},
        {12, 2.0, 77, 0.7},  {14, 1.0, 75, 0.65}, {15, 1.0, 72, 0.6},   {17, 1.0, 79, 0.7},  {18, 1.0, 82, 0.75},
        {19, 1.0, 79, 0.65}, {20, 1.5, 77, 0.7},  {21.5, 0.5, 74, 0.6}, {22, 2.0, 70, 0.7},  {24, 1.0, 72, 0.65},
        {25, 1.0, 75, 0.65}, {26, 1.0, 79, 0.7},  {27, 1.0, 77, 0.65},  {28, 1.5, 77, 0.7},  {29.5, 0.5, 75, 0.6},
        {30, 2.0, 74, 0.7},
    };
    Melody(lead, song, tune, 0.0, Vibes);

    Signal dry(static_cast<size_t>(song.samples()));
    Signal send(dry.size());
    for (size_t i = 0; i < dry.size(); ++i) {
        const double p = pad.samples()[i] * 0.12, k = keys.samples()[i] * 0.2, l = low.samples()[i] * 0.32,
                     d = drums.samples()[i] * 0.4, m = lead.samples()[i] * 0.28;
        dry[i] = p + k + l + d + m;
        // The pad and keys go to the reverb at full mix level, the drums at 0.4, the bass not at
        // all.
        send[i] = p + k + 0.4 * d + m;
    }
    return MasterLoop(std::move(dry), std::move(send), 0.84, 0.45);
}

}  // namespace soundgen
