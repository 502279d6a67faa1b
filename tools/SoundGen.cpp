// Writes the game's sound effects and music loops as 16-bit PCM WAV files.
//
//   quill_soundgen <asset dir> [Sound/<name> | Music/<name> ...]
//
// With no names every sound is written. Everything is synthesized from code with
// fixed seeds, so two runs write the same bytes.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "sound/Effects.h"
#include "sound/Music.h"
#include "sound/WavFile.h"

using namespace soundgen;

namespace {

// Holds a recipe instead of samples, so listing the catalogue costs no synthesis and only the
// wanted sounds are computed.
struct Entry {
    const char* name;  // resource name, as the game loads it
    std::function<Sound()> make;
};

std::vector<Entry> Catalogue() {
    // Turns a plain generator into a recipe tagged with its sample rate. The inner lambda copies
    // f, since it runs long after this call has returned.
    auto fx = [](Signal (*f)()) { return [f] { return Sound{f(), kFxRate}; }; };
    // Same wrapping, but at the music rate; a generator listed under the wrong wrapper would be
    // stored at the wrong speed.
    auto music = [](Signal (*f)()) { return [f] { return Sound{f(), kMusicRate}; }; };
    return {
        {"Sound/click", fx(Click)},
        {"Sound/coin", fx(Coin)},
        {"Sound/coinUp", fx(CoinUp)},
        {"Sound/show", fx(Show)},
        {"Sound/get", fx(Get)},
        {"Sound/start", fx(Start)},
        {"Sound/cashier", fx(Cashier)},
        {"Sound/alarm", fx(Alarm)},
        {"Sound/error", fx(Error)},
        {"Sound/arrowShoot", fx(ArrowShoot)},
        {"Sound/Success", fx(Success)},
        {"Sound/Failure", fx(Failure)},
        {"Sound/boy",
         [] {
             return Sound{CheerVoice(165.0, 1.0, 0xB0), kFxRate};
         }},
        {"Sound/girl",
         [] {
             return Sound{CheerVoice(290.0, 1.18, 0x61), kFxRate};
         }},
        {"Sound/sadBoy",
         [] {
             return Sound{SadVoice(185.0, 1.0, 0x5B), kFxRate};
         }},
        {"Sound/sadGirl",
         [] {
             return Sound{SadVoice(320.0, 1.18, 0x56), kFxRate};
         }},
        {"Music/Shop", music(ShopMusic)},
        {"Music/Street", music(StreetMusic)},
        {"Music/Evening", music(EveningMusic)},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: quill_soundgen <asset dir> [Sound/<name> | Music/<name> ...]\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::vector<Entry> all = Catalogue();
    // Points into all, which therefore must stay alive and unchanged until the last sound is
    // written.
    std::vector<const Entry*> wanted;
    if (argc == 2) {
        for (const Entry& e : all) wanted.push_back(&e);
    } else {
        // All names are looked up before anything is written, so one misspelt name ends the run
        // with no files touched.
        for (int i = 2; i < argc; ++i) {
            const std::string name = argv[i];
            // The whole name has to match, prefix and case included: "Sound/coin" is found, "coin"
            // is not.
            auto it = std::find_if(all.begin(), all.end(), [&](const Entry& e) { return name == e.name; });
            if (it == all.end()) {
                std::cerr << "quill_soundgen: unknown sound \"" << name << "\"\n";
                return 2;
            }
            wanted.push_back(&*it);
        }
    }
    for (const Entry* e : wanted) {
        std::string error;
        try {
            const Sound sound = e->make();
            // WriteWav runs only if CheckSound passes. Success moves on to the next sound; a
            // refusal from either falls through to the report with its message in error.
            if (CheckSound(sound, error) && WriteWav(dir / (std::string(e->name) + ".wav"), sound, error)) continue;
        } catch (const std::exception& ex) {
            error = ex.what();
        }
        std::cerr << "quill_soundgen: " << e->name << ": " << error << "\n";
        // The first failure ends the run; sounds written before it stay on disk.
        return 1;
    }
    return 0;
}
