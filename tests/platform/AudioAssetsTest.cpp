// The generated sounds and music, and the audio devices that play them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/AudioFile.h"
#include "platform/sdl/SdlAudioDevice.h"

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using qm::AudioClip;
using qm::AudioFile;
using qm::SilentAudioDevice;

// The length range an effect has to fall in, both ends included.
struct EffectLength {
    const char* name;
    double minSeconds, maxSeconds;
};

// Short clicks and pings, voices, and the two longer repair jingles.
constexpr EffectLength kEffects[] = {
    {"click", 0.03, 0.2}, {"coin", 0.2, 0.6},       {"coinUp", 0.2, 0.6},  {"show", 0.2, 0.6},
    {"get", 0.2, 0.6},    {"start", 0.3, 0.7},      {"cashier", 0.3, 0.7}, {"alarm", 0.3, 1.0},
    {"error", 0.1, 0.5},  {"arrowShoot", 0.1, 0.4}, {"Success", 0.8, 1.6}, {"Failure", 0.8, 1.6},
    {"boy", 0.15, 0.6},   {"girl", 0.15, 0.6},      {"sadBoy", 0.2, 0.7},  {"sadGirl", 0.2, 0.7},
};
// File names below Music/, without the extension.
constexpr const char* kTracks[] = {"Shop", "Street", "Evening"};

// -1 dBFS: anything louder risks clipping once resampled or mixed.
const double kPeakLimit = 32767.0 * std::pow(10.0, -1.0 / 20.0);

// 16-bit samples read straight from the file, without the engine's own reader.
struct Pcm {
    // Zero channels tells LoadPcm that no format chunk has been read yet.
    int rate = 0, channels = 0;
    std::vector<int16_t> samples;  // interleaved
    // Samples over channels gives frames, and frames over rate gives seconds: 88200 samples in two
    // channels at 44100 Hz last 1 s. Both fields must have been filled by a successful load.
    double seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

// Walks the chunks of a WAV file and returns at the first 16-bit data chunk that follows its
// format. On failure it records a test failure itself and returns false, so callers only need to
// stop. A file that cannot be opened reads as empty and fails the first check.
bool LoadPcm(const fs::path& file, Pcm& out) {
    std::ifstream f(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Reads an n-byte little-endian number by starting at its highest byte: 44 AC 00 00 becomes
    // 0xAC44, which is 44100.
    auto u = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    // The length is tested first so that the two comparisons stay inside the string. The size
    // field between the two tags is not looked at.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        ADD_FAILURE() << file << " is not a WAV file";
        return false;
    }
    int bits = 0;
    // A chunk starts with a 4-byte name and a 4-byte length, so at least 8 bytes must remain.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u(at + 4, 4);
        // A chunk that claims more bytes than the file holds ends the walk and leads to the
        // failure below.
        if (at + 8 + size > bytes.size()) break;
        if (bytes.compare(at, 4, "fmt ") == 0) {
            EXPECT_EQ(u(at + 8, 2), 1u) << file << " is not integer PCM";
            out.channels = static_cast<int>(u(at + 10, 2));
            out.rate = static_cast<int>(u(at + 12, 4));
            // Field positions count from the chunk's name: the 8 header bytes, then 14 bytes into
            // the format itself.
            bits = static_cast<int>(u(at + 22, 2));
        } else if (bytes.compare(at, 4, "data") == 0 && bits == 16 && out.channels > 0) {
            out.samples.resize(size / 2);
            // A plain copy works because WAV samples are little-endian, like the machines this
            // runs on; a big-endian host would need the bytes swapped.
            std::memcpy(out.samples.data(), bytes.data() + at + 8, out.samples.size() * 2);
            return true;
        }
        // Chunks are padded to an even length, and the padding is not part of the stored size: a
        // chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    // Also reached when the data chunk comes before the format chunk, as it is then passed over.
    ADD_FAILURE() << file << ": no 16-bit sample data";
    return false;
}

// Works in int because the magnitude of -32768 does not fit in 16 bits. No samples give 0.
int Peak(const Pcm& pcm) {
    int peak = 0;
    for (int16_t v : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

fs::path SoundFile(const std::string& name) { return qm::AssetDir() / (name + ".wav"); }

TEST(AudioAssets, EffectsAreShortCleanAndDistinct) {
    // Holds the whole sample array of every effect read so far, so only an exact copy counts as a
    // repeat.
    std::set<std::vector<int16_t>> seen;
    for (const EffectLength& e : kEffects) {
        SCOPED_TRACE(e.name);
        const fs::path file = SoundFile(std::string("Sound/") + e.name);
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        Pcm pcm;
        ASSERT_TRUE(LoadPcm(file, pcm));
        EXPECT_EQ(pcm.rate, 44100);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_GE(pcm.seconds(), e.minSeconds);
        EXPECT_LE(pcm.seconds(), e.maxSeconds);
        const int peak = Peak(pcm);
        // The limit comes to about 29203, roughly 0.89 of full scale.
        EXPECT_LT(peak, kPeakLimit);
        EXPECT_GT(peak, 32767 * 0.1) << "too quiet to hear over the music";
        // Soft attack and a fade to silence: no click at either end.
        EXPECT_LT(std::abs(pcm.samples.front()), 100);
        EXPECT_LT(std::abs(pcm.samples.back()), 100);
        EXPECT_TRUE(seen.insert(pcm.samples).second) << "same samples as another effect";

        // The engine's own reader must agree with the independent one above. Frames can be
        // compared with samples directly because the effects are mono.
        AudioFile info;
        std::string error;
        ASSERT_TRUE(AudioFile::Probe(file, info, error)) << error;
        EXPECT_EQ(info.sampleRate, pcm.rate);
        EXPECT_EQ(info.channels, pcm.channels);
        EXPECT_EQ(info.frames, static_cast<int64_t>(pcm.samples.size()));
    }
}

// |x[i] - 2x[i-1] + x[i-2]| over the loop, wrapping around its ends; a seam
// shows up as a second difference far above what the music itself makes.
TEST(AudioAssets, MusicLoopsSeamlessly) {
    for (const char* track : kTracks) {
        SCOPED_TRACE(track);
        const fs::path file = SoundFile(std::string("Music/") + track);
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        Pcm pcm;
        ASSERT_TRUE(LoadPcm(file, pcm));
        EXPECT_TRUE(pcm.rate == 22050 || pcm.rate == 44100) << pcm.rate;
        EXPECT_TRUE(pcm.channels == 1 || pcm.channels == 2);
        EXPECT_GE(pcm.seconds(), 16.0);
        EXPECT_LE(pcm.seconds(), 30.0);
        EXPECT_LT(Peak(pcm), kPeakLimit);
        EXPECT_GT(Peak(pcm), 32767 * 0.1);

        // Counted in frames, so that one step in time is the same for mono and stereo.
        const long n = static_cast<long>(pcm.samples.size() / pcm.channels);
        // Wraps the frame number in both directions, since % keeps the sign of its left side: n
        // becomes 0 and -1 would become n - 1. Channel c is then picked out of the interleaved
        // frame.
        auto at = [&](long i, int c) { return static_cast<double>(pcm.samples[((i % n + n) % n) * pcm.channels + c]); };
        for (int c = 0; c < pcm.channels; ++c) {
            std::vector<double> inside;
            // Starts at 2 so that all three points lie within the track and none of these values
            // includes the seam.
            for (long i = 2; i < n; ++i) inside.push_back(std::abs(at(i, c) - 2 * at(i - 1, c) + at(i - 2, c)));
            // Puts the value at the 99.9% mark in its sorted place without sorting the rest. For
            // 16 s at 22050 Hz there are 352798 values and the mark is entry 352445, which leaves
            // 352 at or above it.
            std::nth_element(inside.begin(), inside.begin() + inside.size() * 999 / 1000, inside.end());
            // Taken instead of the maximum, so that a few sharp notes cannot raise the limit and
            // hide a bad seam.
            const double usual = inside[inside.size() * 999 / 1000];
            // The two differences that reach across the seam: n combines the last two frames with
            // the first, n + 1 the last frame with the first two.
            for (long i : {n, n + 1}) {
                EXPECT_LE(std::abs(at(i, c) - 2 * at(i - 1, c) + at(i - 2, c)), usual) << "seam at sample " << i - n;
            }
            // The plain step from the last frame to the first is limited as well, to 5% of full
            // scale or about 1638.
            EXPECT_LE(std::abs(at(0, c) - at(n - 1, c)), 0.05 * 32767);
        }
    }
}

TEST(AudioAssets, EveryClipLoadsThroughSdlMixer) {
    // Without a usable sound card the game carries on silently.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The driver is chosen through the environment, so the variable must be set before the device
    // opens.
    std::unique_ptr<qm::AudioDevice> fallback = qm::SdlAudioDevice::Open();
    EXPECT_TRUE(fallback->silent());
    EXPECT_TRUE(fallback->LoadClip("Sound/click"));
    fallback.reset();

    // The last argument, 1, replaces the value set above; with 0 the unusable driver name would
    // stay.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<qm::AudioDevice> device = qm::SdlAudioDevice::Open();
    ASSERT_FALSE(device->silent()) << "the dummy driver should always open";
    // Only one device can own the mixer; a second one falls back to silence.
    EXPECT_TRUE(qm::SdlAudioDevice::Open()->silent());

    std::vector<std::string> names;
    for (const EffectLength& e : kEffects) names.push_back(std::string("Sound/") + e.name);
    for (const char* t : kTracks) names.push_back(std::string("Music/") + t);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string error;
        std::shared_ptr<AudioClip> clip = device->LoadClip(name, &error);
        ASSERT_TRUE(clip) << error;
        AudioFile info;
        ASSERT_TRUE(AudioFile::Probe(SoundFile(name), info, error));
        // The length the device reports has to match the one worked out from the file's header.
        EXPECT_FLOAT_EQ(clip->duration(), static_cast<float>(info.duration()));
    }

    std::string error;
    EXPECT_FALSE(device->LoadClip("Sound/none", &error));
    // The message must name the clip that was asked for.
    EXPECT_NE(error.find("Sound/none"), std::string::npos);

    qm::AudioSource& music = *device->music();
    qm::AudioSource& effects = *device->effects();
    music.SetClip(device->LoadClip("Music/Shop"));
    music.SetVolume(0.5f);
    music.Play();
    effects.PlayOneShot(device->LoadClip("Sound/coin"));
    effects.PlayOneShot(device->LoadClip("Sound/click"));
    // One frame is about 0.017 s, less than the 0.03 s that the shortest effect may last, so both
    // one-shots are expected to be still playing.
    device->Update(1.0f / 60);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(effects.oneShotsPlaying(), 2);

    // The rewarded-ad round trip: remember the position, stop, seek back, play.
    music.SetTime(5.0f);
    device->Update(1.0f / 60);
    const float t = music.time();
    // A range and not an exact value: the position may land slightly before the requested 5 s or
    // have moved on since.
    EXPECT_GE(t, 4.9f);
    EXPECT_LT(t, 6.0f);
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    // The seek has to come after Stop, which takes the position back to the start, and before
    // Play, which begins from the position set.
    music.SetTime(t);
    music.Play();
    device->Update(1.0f / 60);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GE(music.time(), t - 0.05f);

    device->PauseAll();
    // Pausing the whole device leaves the track counting as playing; only the source's own Pause,
    // used below, changes the answer.
    EXPECT_TRUE(music.isPlaying());
    device->ResumeAll();
    music.Pause();
    EXPECT_FALSE(music.isPlaying());
    music.UnPause();
    EXPECT_TRUE(music.isPlaying());

    // The effects source's own clip, started part way through.
    effects.SetClip(device->LoadClip("Sound/Success"));
    // Success lasts at least 0.8 s, so starting at 0.5 s and running 0.1 s more still leaves some
    // of it to play.
    effects.SetTime(0.5f);
    effects.Play();
    device->Update(0.1f);
    EXPECT_TRUE(effects.isPlaying());
    effects.Stop();
    EXPECT_FALSE(effects.isPlaying());
    // Stop ends the one-shots of a source together with its clip.
    EXPECT_EQ(effects.oneShotsPlaying(), 0);

    // A source or clip kept past the device stays safe to use; it just plays nothing.
    std::shared_ptr<qm::AudioSource> kept = device->music();
    // Loaded while the device still exists, so that both the source and the clip outlive it.
    std::shared_ptr<AudioClip> clip = device->LoadClip("Sound/coin");
    device.reset();
    kept->SetClip(clip);
    kept->Play();
    kept->PlayOneShot(clip);
    kept->SetVolume(0.2f);
    kept->Stop();
    EXPECT_FALSE(kept->isPlaying());
}

// ---------------------------------------------------------------- SilentAudioDevice

void WriteWav(const fs::path& file, int rate, int channels, int frames) {
    // Opening a file for writing does not create its folders, so they are made first.
    fs::create_directories(file.parent_path());
    std::ofstream f(file, std::ios::binary);
    // Writes the lowest byte first, as WAV requires: 8000 in four bytes becomes 40 1F 00 00.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // Two bytes per sample: 4000 mono frames take 8000 bytes.
    const uint32_t data = static_cast<uint32_t>(frames * channels * 2);
    f << "RIFF";
    // The size of everything after this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data header, then the samples.
    put(36 + data, 4);
    f << "WAVEfmt ";
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame. For two channels at 8000 Hz these are 32000 and 4.
    put(static_cast<uint32_t>(rate * channels * 2), 4);
    put(static_cast<uint32_t>(channels * 2), 2);
    put(16, 2);
    f << "data";
    put(data, 4);
    // Silence is enough, as the tests look at lengths and positions and not at what is heard.
    for (uint32_t i = 0; i < data; ++i) f.put(0);
}

// Gives each test a silent device over a folder of two small clips. Its time moves only through
// Update, so positions can be checked almost exactly and without waiting.
class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs running side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("quill_audio_" + std::to_string(::getpid()));
        // Files left by an interrupted run would matter: one test needs Sound/missing.wav to be
        // absent at first.
        fs::remove_all(dir_);
        WriteWav(dir_ / "Sound/beep.wav", 8000, 1, 4000);   // 0.5 s
        WriteWav(dir_ / "Music/loop.wav", 8000, 2, 16000);  // 2 s
        device_ = std::make_unique<SilentAudioDevice>(dir_);
        beep_ = device_->LoadClip("Sound/beep");
        loop_ = device_->LoadClip("Music/loop");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // clips without checking them.
        ASSERT_TRUE(beep_ && loop_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::unique_ptr<SilentAudioDevice> device_;
    std::shared_ptr<AudioClip> beep_, loop_;
};

TEST_F(SilentAudio, ClockRunsToTheEndOfTheClipAndMusicLoops) {
    EXPECT_FLOAT_EQ(beep_->duration(), 0.5f);
    EXPECT_FLOAT_EQ(loop_->duration(), 2.0f);
    qm::AudioSource& fx = *device_->effects();
    fx.SetClip(beep_);
    fx.Play();
    EXPECT_TRUE(fx.isPlaying());
    device_->Update(0.2f);
    EXPECT_NEAR(fx.time(), 0.2f, 1e-5);
    // 0.2 + 0.4 s passes the clip's 0.5 s, so it ends and its position returns to the start.
    device_->Update(0.4f);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.time(), 0.0f);

    qm::AudioSource& music = *device_->music();
    // The music source loops without being told to, while the effect above stopped at its end.
    EXPECT_TRUE(music.loop());
    music.SetClip(loop_);
    music.Play();
    device_->Update(1.5f);
    // 3 s in all over a loop of 2 s leaves the position at 1 s.
    device_->Update(1.5f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 1.0f, 1e-5);

    // Bad frame times are ignored.
    device_->Update(-1.0f);
    device_->Update(std::nanf(""));
    EXPECT_NEAR(music.time(), 1.0f, 1e-5);
}

TEST_F(SilentAudio, OneShotsPlayOnTopWithoutStoppingMusic) {
    qm::AudioSource& music = *device_->music();
    qm::AudioSource& fx = *device_->effects();
    music.SetClip(loop_);
    music.Play();
    fx.PlayOneShot(beep_);
    fx.PlayOneShot(beep_);
    // A one-shot on the music source sounds over its track: clip and position stay as they were.
    music.PlayOneShot(beep_);
    device_->Update(0.25f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip(), loop_);
    EXPECT_NEAR(music.time(), 0.25f, 1e-5);
    EXPECT_EQ(fx.oneShotsPlaying(), 2);
    EXPECT_EQ(music.oneShotsPlaying(), 1);
    // TakePlayed hands over the names started since the last call, in order, and empties the list.
    // Clips begun with Play are listed as well as one-shots.
    EXPECT_EQ(fx.TakePlayed(), (std::vector<std::string>{"Sound/beep", "Sound/beep"}));
    EXPECT_EQ(music.TakePlayed(), (std::vector<std::string>{"Music/loop", "Sound/beep"}));
    EXPECT_TRUE(fx.TakePlayed().empty());
    // 0.55 s have now passed, more than the 0.5 s of the one-shots, while the track goes on.
    device_->Update(0.3f);
    EXPECT_EQ(fx.oneShotsPlaying(), 0);
    EXPECT_TRUE(music.isPlaying());

    fx.PlayOneShot(beep_);
    fx.Stop();  // cuts one-shots too
    EXPECT_EQ(fx.oneShotsPlaying(), 0);
}

TEST_F(SilentAudio, PauseStopAndSeekKeepThePosition) {
    qm::AudioSource& music = *device_->music();
    music.SetClip(loop_);
    music.Play();
    device_->Update(0.5f);

    music.Pause();
    EXPECT_FALSE(music.isPlaying());
    // Time passing during a pause must not count: the position stays at 0.5 and moves to 0.75 only
    // after the pause ends.
    device_->Update(1.0f);
    EXPECT_NEAR(music.time(), 0.5f, 1e-5);
    music.UnPause();
    device_->Update(0.25f);
    EXPECT_NEAR(music.time(), 0.75f, 1e-5);

    // In the background time stands still but the track still counts as playing;
    // a track the game paused stays paused on return.
    device_->PauseAll();
    device_->Update(1.0f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.75f, 1e-5);
    device_->ResumeAll();
    device_->Update(0.25f);
    EXPECT_NEAR(music.time(), 1.0f, 1e-5);
    device_->PauseAll();
    // Paused by the game while the whole device is paused; ResumeAll must lift only its own pause.
    music.Pause();
    device_->ResumeAll();
    EXPECT_TRUE(music.isPaused());
    music.UnPause();

    // Position kept across Stop, as around a rewarded ad.
    const float t = music.time();
    music.Stop();
    EXPECT_EQ(music.time(), 0.0f);
    music.SetTime(t);
    music.Play();
    EXPECT_NEAR(music.time(), 1.0f, 1e-5);
    music.Play();  // again while playing: from the start
    EXPECT_EQ(music.time(), 0.0f);

    music.SetTime(-3.0f);
    EXPECT_EQ(music.time(), 0.0f);
    // Positions are held between 0 and the clip's length. Even on a looping source 99 s becomes
    // the end, 2 s, and is not wrapped round.
    music.SetTime(99.0f);
    EXPECT_EQ(music.time(), 2.0f);
    music.SetTime(std::nanf(""));
    EXPECT_EQ(music.time(), 0.0f);

    music.SetClip(beep_);  // a new clip stops the old one
    EXPECT_FALSE(music.isPlaying());

    // Volume is held between 0 and 1.
    music.SetVolume(2.0f);
    EXPECT_EQ(music.volume(), 1.0f);
    music.SetVolume(-0.5f);
    EXPECT_EQ(music.volume(), 0.0f);
    music.SetVolume(std::nanf(""));
    EXPECT_EQ(music.volume(), 0.0f);
}

TEST_F(SilentAudio, BadClipsAreReportedAndNotCached) {
    // Loading a name again returns the very same clip object, not an equal copy.
    EXPECT_EQ(device_->LoadClip("Sound/beep"), beep_);

    std::string error;
    EXPECT_FALSE(device_->LoadClip("Sound/missing", &error));
    EXPECT_NE(error.find("Sound/missing"), std::string::npos) << error;
    // The message gives the full path tried as well as the resource name.
    EXPECT_NE(error.find((dir_ / "Sound/missing.wav").string()), std::string::npos) << error;

    // These are refused for how they are written, not for a missing file: "Sound/../Sound/beep"
    // would lead to the clip that exists.
    for (const char* bad : {"", "/Sound/beep", "Sound/../Sound/beep", "Sound//beep", "Sound\\beep", "Sound/"}) {
        SCOPED_TRACE(bad);
        // Cleared so that a message from the previous name cannot satisfy this check.
        error.clear();
        EXPECT_FALSE(device_->LoadClip(bad, &error));
        EXPECT_NE(error.find("not a resource name"), std::string::npos) << error;
    }

    { std::ofstream(dir_ / "Sound/text.wav") << "hello, not a sound"; }
    EXPECT_FALSE(device_->LoadClip("Sound/text", &error));
    EXPECT_NE(error.find("not a WAV file"), std::string::npos) << error;

    // Header promises more samples than the file holds.
    WriteWav(dir_ / "Sound/cut.wav", 8000, 1, 800);
    // 800 mono frames make 1600 bytes of samples after a 44-byte header. Cutting the file to 200
    // bytes leaves 156 of them, while the header still states 1600.
    fs::resize_file(dir_ / "Sound/cut.wav", 200);
    EXPECT_FALSE(device_->LoadClip("Sound/cut", &error));
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;

    // A failed load is tried again once the file is there.
    WriteWav(dir_ / "Sound/missing.wav", 8000, 1, 80);
    EXPECT_TRUE(device_->LoadClip("Sound/missing"));
}

}  // namespace

TEST(AudioAssets, ADeviceOpenedLaterTakesTheCardOnlyWhenConnectedOrAClipLoads) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<qm::SdlAudioDevice> later = qm::SdlAudioDevice::OpenLater();
    // Before connecting, false means only that the device has not fallen back to silence; it holds
    // no card yet.
    EXPECT_FALSE(later->silent());
    // Not connected yet: the card is still free.
    EXPECT_FALSE(qm::SdlAudioDevice::Open()->silent());
    // The device opened just above was a temporary and is already gone, so the card is free to be
    // taken here.
    later->Connect();
    EXPECT_FALSE(later->silent());
    EXPECT_TRUE(qm::SdlAudioDevice::Open()->silent()) << "the connected device holds the card";
    qm::AudioSource& music = *later->music();
    music.SetClip(later->LoadClip("Music/Shop"));
    music.Play();
    later->Update(1.0f / 60);
    EXPECT_TRUE(music.isPlaying());
    // Gives the card back; otherwise the holder opened next would itself be silent.
    later.reset();

    // Loading a clip connects; with the card taken the device stays silent, keeps time, and
    // leaves the card to its holder when it goes.
    std::unique_ptr<qm::AudioDevice> holder = qm::SdlAudioDevice::Open();
    ASSERT_FALSE(holder->silent());
    std::unique_ptr<qm::SdlAudioDevice> shut = qm::SdlAudioDevice::OpenLater();
    std::shared_ptr<AudioClip> track = shut->LoadClip("Music/Shop");
    // The clip still loads although the card could not be had.
    ASSERT_TRUE(track);
    EXPECT_TRUE(shut->silent());
    shut->music()->SetClip(track);
    shut->music()->Play();
    shut->Update(1.0f);
    // A silent device moves its position by exactly the time given to Update, here 1 s.
    EXPECT_NEAR(shut->music()->time(), 1.0f, 1e-3f);
    shut.reset();
    EXPECT_TRUE(qm::SdlAudioDevice::Open()->silent()) << "the holder still has the card";
    // Beyond holding the card, the first device must still be able to play after the other one has
    // gone.
    holder->effects()->PlayOneShot(holder->LoadClip("Sound/coin"));
    holder->Update(1.0f / 60);
    EXPECT_EQ(holder->effects()->oneShotsPlaying(), 1);
}
