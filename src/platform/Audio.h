#pragma once
// Sound: clips loaded by resource name, played by a music source and an effects
// source. SilentAudioDevice keeps all of the sources' state without a sound card,
// for headless runs and tests; SdlAudioDevice (platform/sdl) plays for real.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/AudioFile.h"

namespace qm {

// A sound that sources can play; shared, so it lives as long as anyone plays it.
class AudioClip {
public:
    AudioClip(std::string name, float duration);
    virtual ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The resource name it was loaded by, such as "Sound/click".
    const std::string& name() const { return name_; }
    // Length in seconds.
    float duration() const { return duration_; }

private:
    std::string name_;
    float duration_;
};

// A player with one clip of its own and any number of one-shots on top.
//
// Play() starts the clip at `time` (0 after Stop() or after the clip ended, the
// paused position after Pause(), whatever SetTime() put there); when the clip is
// already playing it starts over from 0. Pause(), UnPause(), isPlaying() and
// time() concern the source's own clip. One-shots play to their end and are cut
// only by Stop(). The volume applies to everything the source plays.
//
// When the device is paused (the game went to the background) nothing advances
// and nothing is heard, but isPlaying() still reads true for a clip that plays.
class AudioSource {
public:
    explicit AudioSource(std::string name);
    virtual ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::string& name() const { return name_; }

    float volume() const { return volume_; }
    // Clamped to 0..1; NaN counts as 0.
    void SetVolume(float volume);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the current one (its one-shots keep playing).
    void SetClip(std::shared_ptr<AudioClip> clip);

    bool loop() const { return loop_; }
    // Takes effect at the next Play().
    void SetLoop(bool loop) { loop_ = loop; }

    // Without a clip these do nothing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Playback position of the clip in seconds.
    float time() const { return static_cast<float>(time_); }
    // Clamped to 0..the clip's duration (0 without a clip); NaN counts as 0.
    void SetTime(float seconds);

    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

    // Names of the clips started (Play and PlayOneShot) since the last call,
    // oldest first; keeps the latest 64. For tests and the headless log.
    std::vector<std::string> TakePlayed();

protected:
    enum class State { Stopped, Playing, Paused };

    // What a real player does; a silent source leaves them all empty. They are
    // called after the state above has changed.
    virtual void BackendStart(AudioClip& /*clip*/, double /*from*/, bool /*loop*/) {}
    virtual void BackendStop() {}
    virtual void BackendStopOneShots() {}
    virtual void BackendPause() {}
    virtual void BackendResume() {}
    virtual void BackendSeek(double /*seconds*/) {}
    virtual void BackendVolume(float /*volume*/) {}
    virtual void BackendOneShot(AudioClip& /*clip*/) {}
    virtual void BackendSuspend(bool /*suspended*/) {}

    // Advances the own clip by dt seconds. The default is a clock that ends the
    // clip at its duration or wraps when looping; a backend that knows better
    // overrides it and reports through MarkPosition() and MarkFinished().
    virtual void Tick(double dt);
    // Moves the clock; a looping clip wraps. Past the end of a clip that does not
    // loop, ends it if endAtDuration, else holds at the end for the backend to end.
    void AdvanceClock(double dt, bool endAtDuration);
    void MarkPosition(double seconds);
    void MarkFinished();

    bool suspended() const { return suspended_; }
    bool playingLoop() const { return playingLoop_; }
    State state() const { return state_; }

private:
    friend class AudioDevice;
    void Advance(double dt);
    void Suspend(bool suspended);
    void Record(const std::string& clipName);

    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        double remaining;
    };

    std::string name_;
    float volume_ = 1.0f;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool playingLoop_ = false;
    State state_ = State::Stopped;
    double time_ = 0;
    bool suspended_ = false;
    std::vector<OneShot> oneShots_;
    std::vector<std::string> played_;
};

// Loads clips and owns the two sources.
class AudioDevice {
public:
    explicit AudioDevice(std::filesystem::path assetDir);
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // A resource name such as "Sound/click" or "Music/Shop" names the file
    // <asset dir>/Sound/click.wav. Loading a name again gives the same clip. On
    // failure returns null and puts the reason in *error, or in the log when
    // error is null.
    std::shared_ptr<AudioClip> LoadClip(const std::string& name, std::string* error = nullptr);

    // The background music player; it loops.
    const std::shared_ptr<AudioSource>& music() const { return music_; }
    // The player for sound effects.
    const std::shared_ptr<AudioSource>& effects() const { return effects_; }

    // Once per frame with the frame's duration; a negative or non-finite dt is ignored.
    void Update(float dt);

    // Going to the background and back. Sources keep their state meanwhile, and
    // what the game paused itself stays paused after ResumeAll().
    void PauseAll();
    void ResumeAll();
    bool paused() const { return paused_; }

    // True when nothing is heard.
    virtual bool silent() const = 0;

    const std::filesystem::path& assetDir() const { return assetDir_; }

protected:
    // Makes the clip for a file that exists and has a valid header.
    virtual std::shared_ptr<AudioClip> OpenClip(const std::string& name, const std::filesystem::path& file,
                                                const AudioFile& info, std::string& error) = 0;
    // Derived constructors create the sources.
    void SetSources(std::shared_ptr<AudioSource> music, std::shared_ptr<AudioSource> effects);
    const std::map<std::string, std::shared_ptr<AudioClip>>& loadedClips() const { return clips_; }

private:
    std::filesystem::path assetDir_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::shared_ptr<AudioSource> music_;
    std::shared_ptr<AudioSource> effects_;
    bool paused_ = false;
};

// Plays nothing but behaves like a device otherwise: clips must exist and be
// valid WAV files, and the sources' clocks run on Update().
class SilentAudioDevice final : public AudioDevice {
public:
    explicit SilentAudioDevice(std::filesystem::path assetDir = AssetDir());
    bool silent() const override { return true; }

protected:
    std::shared_ptr<AudioClip> OpenClip(const std::string& name, const std::filesystem::path& file,
                                        const AudioFile& info, std::string& error) override;
};

}  // namespace qm
