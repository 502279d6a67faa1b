/*
 * Plays sound through SDL_mixer, whose functions are looked up in the shared library on first use.
 * The device opens the card, makes clips and holds two sources: music streams through the mixer's
 * music player, effects plays its clip on channel 0, and both put one-shots on the other channels.
 * Device and sources share one SdlMixerState, whose open flag tells them whether the mixer may be
 * called and whose owners list tells whose sound is on a channel. Closing has a fixed order:
 * sources detach, clips free their data, then the mixer closes.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Log.h"
#include "platform/sdl/LazyLib.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// SDL_mixer, opened when the audio is: every Mix_ call below goes through the table, which is
// filled on first use.
#define QM_MIXER_CALLS(X)                                                                                        \
    X(Mix_AllocateChannels)                                                                                      \
    X(Mix_CloseAudio)                                                                                            \
    X(Mix_FreeChunk)                                                                                             \
    X(Mix_FreeMusic) X(Mix_GetMusicPosition) X(Mix_HaltChannel) X(Mix_HaltMusic) X(Mix_LoadMUS) X(Mix_LoadWAV)   \
        X(Mix_OpenAudioDevice) X(Mix_Pause) X(Mix_PauseMusic) X(Mix_PlayChannel) X(Mix_PlayMusic) X(Mix_Playing) \
            X(Mix_PlayingMusic) X(Mix_QuickLoad_RAW) X(Mix_ReserveChannels) X(Mix_Resume) X(Mix_ResumeMusic)     \
                X(Mix_SetMusicPosition) X(Mix_Volume) X(Mix_VolumeMusic)
namespace {
// One function pointer per name in the list, typed from the SDL_mixer header. decltype only looks
// at the type, so nothing here makes the program link against the library.
struct MixerCalls {
#define QM_MIXER_FIELD(name) decltype(&::name) name = nullptr;
    QM_MIXER_CALLS(QM_MIXER_FIELD)
#undef QM_MIXER_FIELD
    bool ok = false;
    std::string error;
};
// The table is filled once, and a failure is remembered as well: later calls do not try the
// library again.
const MixerCalls& Mixer() {
    static const MixerCalls calls = [] {
        static qm::LazyLib lib("libSDL2_mixer-2.0.so.0");
        MixerCalls c;
        // All or nothing: one missing function turns ok false for good. OpenCard tests it before
        // the first mixer call, since calling through a null entry would crash.
        c.ok = true;
#define QM_MIXER_LOAD(name)                     \
    c.name = lib.Get<decltype(&::name)>(#name); \
    c.ok = c.ok && c.name != nullptr;
        QM_MIXER_CALLS(QM_MIXER_LOAD)
#undef QM_MIXER_LOAD
        c.error = lib.error();
        return c;
    }();
    return calls;
}
}  // namespace
// From here on a plain Mix_ name means the table entry. A macro is not expanded again inside
// itself, so the member name after the dot stays as written. These lines must stay below
// MixerCalls and Mixer(), which need the real names, and a function newly used below needs an
// entry both here and in QM_MIXER_CALLS.
#define Mix_AllocateChannels Mixer().Mix_AllocateChannels
#define Mix_CloseAudio Mixer().Mix_CloseAudio
#define Mix_FreeChunk Mixer().Mix_FreeChunk
#define Mix_FreeMusic Mixer().Mix_FreeMusic
#define Mix_GetMusicPosition Mixer().Mix_GetMusicPosition
#define Mix_HaltChannel Mixer().Mix_HaltChannel
#define Mix_HaltMusic Mixer().Mix_HaltMusic
#define Mix_LoadMUS Mixer().Mix_LoadMUS
#define Mix_LoadWAV Mixer().Mix_LoadWAV
#define Mix_OpenAudioDevice Mixer().Mix_OpenAudioDevice
#define Mix_Pause Mixer().Mix_Pause
#define Mix_PauseMusic Mixer().Mix_PauseMusic
#define Mix_PlayChannel Mixer().Mix_PlayChannel
#define Mix_PlayMusic Mixer().Mix_PlayMusic
#define Mix_Playing Mixer().Mix_Playing
#define Mix_PlayingMusic Mixer().Mix_PlayingMusic
#define Mix_QuickLoad_RAW Mixer().Mix_QuickLoad_RAW
#define Mix_ReserveChannels Mixer().Mix_ReserveChannels
#define Mix_Resume Mixer().Mix_Resume
#define Mix_ResumeMusic Mixer().Mix_ResumeMusic
#define Mix_SetMusicPosition Mixer().Mix_SetMusicPosition
#define Mix_Volume Mixer().Mix_Volume
#define Mix_VolumeMusic Mixer().Mix_VolumeMusic

namespace qm {

// Mixer-wide bookkeeping, shared by the device and its sources so that a source
// that outlives the device finds the mixer closed instead of dangling.
struct SdlMixerState {
    // While false, sources make no mixer calls and run on the frame clock alone.
    bool open = true;
    // Its size is the number of mixer channels. Entries stay after a sound ends, so they mean
    // something only together with Mix_Playing. The pointers are compared, never followed.
    std::vector<const void*> owners;  // per channel, the source that last started it
};

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kFrameBytes = 2 * kChannels;  // 16-bit samples

constexpr int kOwnChannel = 0;  // the effects source's own clip; one-shots use the rest
constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 64;
// SDL_mixer has one state for the whole process, so a second device is refused while this is set.
// The device's destructor clears it.
bool gDeviceOpen = false;

// Maps 0..1 onto SDL_mixer's 0..128, so 0.5 gives 64. SDL_mixer takes a negative volume as a
// question and changes nothing.
int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// May hold its sound as a decoded chunk, as streamed music, or both. The device releases its
// loaded clips before closing, so one the game still holds afterwards has null pointers and its
// destructor makes no mixer call.
class SdlAudioClip final : public AudioClip {
public:
    SdlAudioClip(std::string name, float duration, std::filesystem::path file)
        : AudioClip(std::move(name), duration), file_(std::move(file)) {}
    ~SdlAudioClip() override { Release(); }

    // A clip is read as one kind when loaded and as the other on first use, so
    // any clip plays on either source. Null once released or if unreadable.
    Mix_Chunk* Chunk() {
        // Tries the file once: a failure is remembered, so an unreadable clip is warned about once
        // and not at each play.
        if (!chunk_ && !released_ && !chunkFailed_) {
            chunk_ = Mix_LoadWAV(file_.c_str());
            chunkFailed_ = !chunk_;
            if (chunkFailed_) Log::Warn("audio: cannot load \"" + name() + "\": " + Mix_GetError());
        }
        return chunk_;
    }
    Mix_Music* Music() {
        if (!music_ && !released_ && !musicFailed_) {
            music_ = Mix_LoadMUS(file_.c_str());
            musicFailed_ = !music_;
            if (musicFailed_) Log::Warn("audio: cannot stream \"" + name() + "\": " + Mix_GetError());
        }
        return music_;
    }

    // Loads the expected kind right away and hands the reason back instead of logging it. The
    // failed flags are left alone, as OpenClip drops the clip on failure.
    bool Preload(bool asMusic, std::string& error) {
        const bool ok = asMusic ? (music_ = Mix_LoadMUS(file_.c_str())) != nullptr
                                : (chunk_ = Mix_LoadWAV(file_.c_str())) != nullptr;
        if (!ok) error = "cannot load \"" + name() + "\": " + Mix_GetError();
        return ok;
    }

    // Frees the mixer's copies; called before the mixer closes.
    void Release() {
        // A source's partial_ points into this chunk's samples, so sources must have let go of the
        // clip before this runs.
        if (chunk_) Mix_FreeChunk(chunk_);
        if (music_) Mix_FreeMusic(music_);
        chunk_ = nullptr;
        music_ = nullptr;
        // Keeps Chunk and Music from loading again once the mixer is closing.
        released_ = true;
    }

private:
    std::filesystem::path file_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    bool chunkFailed_ = false;
    bool musicFailed_ = false;
    bool released_ = false;
};

// The music source streams its clip through Mix_Music; the effects source plays
// its own clip on a reserved channel. Both put one-shots on free channels.
class SdlAudioSource final : public AudioSource {
public:
    SdlAudioSource(std::string name, bool streams, std::shared_ptr<SdlMixerState> mixer)
        : AudioSource(std::move(name)), streams_(streams), mixer_(std::move(mixer)) {}
    ~SdlAudioSource() override { Detach(); }

    // Lets go of everything in the mixer; the device calls it before closing.
    void Detach() {
        // Once the mixer has closed, what this source was playing is already gone.
        if (!mixer_->open) return;
        HaltOwn();
        BackendStopOneShots();
    }

protected:
    void BackendStart(AudioClip& clip, double from, bool loop) override {
        // A clip made without a card is a plain AudioClip; it has nothing for the mixer to play
        // and is passed over.
        auto* c = dynamic_cast<SdlAudioClip*>(&clip);
        if (!mixer_->open || !c) return;
        if (!streams_) {
            StartOwn(*c, from, loop);
            return;
        }
        Mix_Music* music = c->Music();
        if (!music) return;
        // Set before playback starts, so the music does not begin at an earlier volume.
        Mix_VolumeMusic(MixVolume(volume()));
        if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
            Log::Warn("audio: cannot play \"" + clip.name() + "\": " + Mix_GetError());
            return;
        }
        stream_ = music;
        // SDL_mixer can move the position only of music that is already playing, so this follows
        // the start.
        if (from > 0) Mix_SetMusicPosition(from);
        // A start during suspension is held at once; BackendSuspend(false) lets it go on.
        if (suspended()) Mix_PauseMusic();
    }

    void BackendStop() override {
        if (mixer_->open) HaltOwn();
    }

    void BackendStopOneShots() override {
        if (!mixer_->open) return;
        // Starts after channel 0, so the effects source's own clip plays on, and passes over the
        // other source's one-shots.
        for (int ch = kOwnChannel + 1; ch < static_cast<int>(mixer_->owners.size()); ++ch)
            if (Owns(ch)) Mix_HaltChannel(ch);
    }

    // Pauses the source's own clip and leaves its one-shots running; BackendSuspend holds those
    // too.
    void BackendPause() override {
        if (!mixer_->open) return;
        if (streams_) {
            Mix_PauseMusic();
        } else {
            Mix_Pause(kOwnChannel);
        }
    }

    void BackendResume() override {
        // A resume during suspension makes no sound yet. When the suspension ends, BackendSuspend
        // starts the clip if the state is Playing by then.
        if (!mixer_->open || suspended()) return;
        if (streams_) {
            Mix_ResumeMusic();
        } else {
            Mix_Resume(kOwnChannel);
        }
    }

    void BackendSeek(double seconds) override {
        if (!mixer_->open) return;
        if (streams_) {
            if (stream_) Mix_SetMusicPosition(seconds);
            return;
        }
        // A chunk cannot seek; start it again from there.
        if (auto* c = dynamic_cast<SdlAudioClip*>(clip().get())) {
            StartOwn(*c, seconds, playingLoop());
            // StartOwn sets the channel playing, so a seek on a paused source has to pause it
            // again.
            if (isPaused()) Mix_Pause(kOwnChannel);
        }
    }

    void BackendVolume(float volume) override {
        if (!mixer_->open) return;
        if (streams_) {
            Mix_VolumeMusic(MixVolume(volume));
        } else {
            Mix_Volume(kOwnChannel, MixVolume(volume));
        }
        for (int ch = kOwnChannel + 1; ch < static_cast<int>(mixer_->owners.size()); ++ch)
            if (Owns(ch)) Mix_Volume(ch, MixVolume(volume));
    }

    void BackendOneShot(AudioClip& clip) override {
        auto* c = dynamic_cast<SdlAudioClip*>(&clip);
        if (!mixer_->open || !c) return;
        Mix_Chunk* chunk = c->Chunk();
        // An unreadable clip and a full mixer both end as -1, and the one-shot is dropped.
        const int ch = chunk ? FreeChannel() : -1;
        if (ch < 0) return;
        // A channel keeps the volume of its last sound, so it is set anew for each one-shot.
        Mix_Volume(ch, MixVolume(volume()));
        if (Mix_PlayChannel(ch, chunk, 0) < 0) return;
        // Recorded after the start has worked. From here volume, stop and suspend calls on this
        // source reach the channel.
        mixer_->owners[static_cast<size_t>(ch)] = this;
        if (suspended()) Mix_Pause(ch);
    }

    void BackendSuspend(bool suspend) override {
        if (!mixer_->open) return;
        // A clip the game paused itself stays paused when the suspension ends. One-shots have no
        // pause of their own, so those are resumed regardless.
        const bool resumeOwn = !suspend && state() == State::Playing;
        if (streams_) {
            if (suspend) Mix_PauseMusic();
            if (resumeOwn) Mix_ResumeMusic();
        } else {
            if (suspend) Mix_Pause(kOwnChannel);
            if (resumeOwn) Mix_Resume(kOwnChannel);
        }
        for (int ch = kOwnChannel + 1; ch < static_cast<int>(mixer_->owners.size()); ++ch) {
            if (!Owns(ch)) continue;
            if (suspend) {
                Mix_Pause(ch);
            } else {
                Mix_Resume(ch);
            }
        }
    }

    // The mixer knows where playback really is; the frame clock only fills in.
    void Tick(double dt) override {
        // Without a mixer the base class keeps time, so a silent game still sees its clips
        // advance.
        if (!mixer_->open) {
            AudioSource::Tick(dt);
            return;
        }
        if (state() != State::Playing) return;
        if (streams_) {
            // Playback ended by itself. stream_ is cleared so that a later HaltOwn does not stop
            // music this source no longer plays.
            if (!stream_ || !Mix_PlayingMusic()) {
                stream_ = nullptr;
                MarkFinished();
                return;
            }
            const double pos = Mix_GetMusicPosition(stream_);
            const double duration = clip() ? clip()->duration() : 0.0;
            // SDL_mixer gives a negative position when it cannot tell one for this kind of music;
            // the frame time is used instead.
            if (pos < 0) {
                AdvanceClock(dt, false);
            } else {
                // The position of looping music may run past the clip's length, so it is folded
                // back: 65 s into a 30 s clip is reported as 5 s.
                MarkPosition(playingLoop() && duration > 0 ? std::fmod(pos, duration) : pos);
            }
            return;
        }
        // SDL_mixer has no position query for a channel, so the effects clip goes by the frame
        // clock.
        if (Mix_Playing(kOwnChannel)) {
            AdvanceClock(dt, false);
            return;
        }
        if (partial_ && loopAfterPartial_ && ownChunk_) {
            // The rest of the clip after a seek has played; loop the whole of it from here.
            FreePartial();
            Mix_PlayChannel(kOwnChannel, ownChunk_, -1);
            if (suspended()) Mix_Pause(kOwnChannel);
            MarkPosition(0);
            return;
        }
        // Reached when the clip has played out and also when StartOwn started nothing, so a failed
        // start ends as finished on the next tick.
        HaltOwn();
        MarkFinished();
    }

private:
    // The owner entry alone is not enough, as it outlives the sound; a channel that has gone quiet
    // counts as nobody's.
    bool Owns(int ch) const { return mixer_->owners[static_cast<size_t>(ch)] == this && Mix_Playing(ch); }

    int FreeChannel() {
        const int count = static_cast<int>(mixer_->owners.size());
        for (int ch = kOwnChannel + 1; ch < count; ++ch)
            if (!Mix_Playing(ch)) return ch;
        if (count >= kMaxChannels) return -1;  // a crowd of sounds already; this one is dropped
        // Doubles the channels up to the limit, 16 to 32 to 64, and sizes the list by what
        // SDL_mixer really gave. After growing from 16 the first new channel is number 16, which
        // is count. If nothing was added, the sound is dropped.
        mixer_->owners.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(count * 2, kMaxChannels))), nullptr);
        return static_cast<int>(mixer_->owners.size()) > count ? count : -1;
    }

    void StartOwn(SdlAudioClip& clip, double from, bool loop) {
        HaltOwn();
        Mix_Chunk* chunk = clip.Chunk();
        if (!chunk) return;
        Mix_Chunk* play = chunk;
        int loops = loop ? -1 : 0;
        if (from > 0) {
            // Cut to a whole sample frame before the multiplication, so the offset never lands
            // inside a frame and swaps left and right. Half a second is 22050 frames of 4 bytes,
            // 88200 bytes.
            const uint64_t offset = static_cast<uint64_t>(from * kFrequency) * kFrameBytes;
            // At or past the end nothing is started, and Tick reports the clip finished.
            if (offset >= chunk->alen) return;
            // Plays the rest of the clip straight from the chunk's own samples.
            partial_ = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - static_cast<Uint32>(offset));
            if (!partial_) return;
            play = partial_;
            // The remainder plays once even for a loop. A looping 10 s clip started at 7 s plays 3
            // s, and then Tick loops the whole clip.
            loops = 0;
            loopAfterPartial_ = loop;
        }
        ownChunk_ = chunk;
        Mix_Volume(kOwnChannel, MixVolume(volume()));
        if (Mix_PlayChannel(kOwnChannel, play, loops) < 0) {
            Log::Warn("audio: cannot play \"" + clip.name() + "\": " + Mix_GetError());
            return;
        }
        if (suspended()) Mix_Pause(kOwnChannel);
    }

    void HaltOwn() {
        if (streams_) {
            // Halts the music only if this source has some playing.
            if (stream_) Mix_HaltMusic();
            stream_ = nullptr;
            return;
        }
        // The channel may be reading the samples behind partial_, so it is halted before that
        // chunk is freed.
        Mix_HaltChannel(kOwnChannel);
        FreePartial();
        ownChunk_ = nullptr;
    }

    void FreePartial() {
        // Frees the small chunk header alone: Mix_QuickLoad_RAW does not take over the samples,
        // which still belong to the clip.
        if (partial_) Mix_FreeChunk(partial_);
        partial_ = nullptr;
        loopAfterPartial_ = false;
    }

    bool streams_;
    std::shared_ptr<SdlMixerState> mixer_;
    Mix_Music* stream_ = nullptr;    // what the music source set playing
    Mix_Chunk* ownChunk_ = nullptr;  // the effects source's own clip
    Mix_Chunk* partial_ = nullptr;   // its remainder after a seek
    bool loopAfterPartial_ = false;
};

}  // namespace

namespace {

// Opens the mixer and the card; the reason when it cannot.
std::string OpenCard() {
    if (gDeviceOpen) return "a sound device is already open";
    // Has to come before any Mix_ call, including Mix_GetError's neighbours in the table, as
    // entries may be null when ok is false.
    if (!Mixer().ok) return "no sound mixer (" + Mixer().error + ")";
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio (") + SDL_GetError() + ")";
    // The mixer works in exactly this format (SDL converts for the card), so a
    // chunk's bytes map to time without asking.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
        // The reason is read before the audio subsystem is shut down, which could replace the
        // error text.
        const std::string why = std::string("cannot open the sound device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    gDeviceOpen = true;
    return {};
}

std::shared_ptr<SdlMixerState> OpenMixer() {
    auto mixer = std::make_shared<SdlMixerState>();
    // The owners list takes its length from the count SDL_mixer returns, which may differ from the
    // one asked for.
    mixer->owners.assign(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)), nullptr);
    // Keeps channel 0 out of SDL_mixer's own choice of a free channel; FreeChannel skips it as
    // well.
    Mix_ReserveChannels(kOwnChannel + 1);
    return mixer;
}

}  // namespace

// A failure gives a silent device instead of null, so the caller can go on the same way with or
// without a card.
std::unique_ptr<AudioDevice> SdlAudioDevice::Open(std::filesystem::path assetDir) {
    if (const std::string why = OpenCard(); !why.empty()) {
        Log::Warn("audio: " + why + "; running without sound");
        return std::make_unique<SilentAudioDevice>(std::move(assetDir));
    }
    return std::unique_ptr<AudioDevice>(new SdlAudioDevice(std::move(assetDir), OpenMixer()));
}

// Leaves the card alone for now: the device starts with a closed mixer state, and the first
// OpenClip connects it.
std::unique_ptr<SdlAudioDevice> SdlAudioDevice::OpenLater(std::filesystem::path assetDir) {
    auto closed = std::make_shared<SdlMixerState>();
    closed->open = false;
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice(std::move(assetDir), closed));
    d->pending_ = true;
    return d;
}

void SdlAudioDevice::Connect() {
    if (!pending_) return;
    // Cleared before the attempt, so a card that cannot be opened is tried once. On success the
    // new state is moved into the existing object, because the sources already share it; replacing
    // the pointer would leave them with the closed one.
    pending_ = false;
    if (const std::string why = OpenCard(); !why.empty()) {
        Log::Warn("audio: " + why + "; running without sound");
        silent_ = true;
        return;
    }
    *mixer_ = std::move(*OpenMixer());
}

SdlAudioDevice::SdlAudioDevice(std::filesystem::path assetDir, std::shared_ptr<SdlMixerState> mixer)
    : AudioDevice(std::move(assetDir)), mixer_(std::move(mixer)) {
    // Both sources get the device's own state object, so opening or closing it is seen by all
    // three at once.
    SetSources(std::make_shared<SdlAudioSource>("music", true, mixer_),
               std::make_shared<SdlAudioSource>("effects", false, mixer_));
}

SdlAudioDevice::~SdlAudioDevice() {
    // Covers a failed connection too: no card was opened, so there is nothing to shut down.
    if (!mixer_->open) return;  // never connected
    // The casts hold because the constructor installed SdlAudioSource objects. Detaching frees
    // partial_, which points into clip data, before the clips are released below.
    static_cast<SdlAudioSource&>(*music()).Detach();
    static_cast<SdlAudioSource&>(*effects()).Detach();
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (const auto& [name, clip] : loadedClips())
        if (auto* c = dynamic_cast<SdlAudioClip*>(clip.get())) c->Release();
    // Sources the game still holds see the closed mixer from here on and make no more calls to it.
    mixer_->open = false;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceOpen = false;
}

std::shared_ptr<AudioClip> SdlAudioDevice::OpenClip(const std::string& name, const std::filesystem::path& file,
                                                    const AudioFile& info, std::string& error) {
    Connect();
    // With no card a clip is just its name and length, enough for the frame clock to time it. The
    // file is not read here, so a broken one gives no error.
    if (!mixer_->open) return std::make_shared<AudioClip>(name, static_cast<float>(info.duration()));
    auto clip = std::make_shared<SdlAudioClip>(name, static_cast<float>(info.duration()), file);
    // Music streams from the file; everything else is decoded into memory once.
    if (!clip->Preload(name.starts_with("Music/"), error)) return nullptr;
    return clip;
}

}  // namespace qm
