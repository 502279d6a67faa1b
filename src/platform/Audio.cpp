/*
 * Keeps the playback state of a music source and an effects source, and loads the clips they play.
 * Source calls change the state and then call a Backend hook; the hooks are empty in the base
 * class, which therefore works as a silent player. Each frame Update calls Advance on both
 * sources, which ages the one-shots and then lets Tick move the clip's clock. SetSources has to
 * run before Update, PauseAll or ResumeAll, since they use both sources without a null check.
 */
#include "platform/Audio.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

namespace qm {

namespace {

constexpr size_t kPlayedKept = 64;

// A resource name is a relative path of plain parts: "Sound/click".
bool ValidResourceName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // For "Sound/click", 11 characters long, start goes 0, 6, 12 and the loop ends. Refusing ".."
    // parts keeps a name from climbing out of the asset folder.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- AudioClip

AudioClip::AudioClip(std::string name, float duration)
    : name_(std::move(name)), duration_(std::isfinite(duration) && duration > 0 ? duration : 0.0f) {}

AudioClip::~AudioClip() = default;

// ---------------------------------------------------------------- AudioSource

AudioSource::AudioSource(std::string name) : name_(std::move(name)) {}

AudioSource::~AudioSource() = default;

void AudioSource::SetVolume(float volume) {
    volume_ = volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN fails the comparison
    BackendVolume(volume_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its playback and position untouched.
    if (clip == clip_) return;
    if (state_ != State::Stopped) {
        state_ = State::Stopped;
        BackendStop();
    }
    clip_ = std::move(clip);
    time_ = 0;
}

void AudioSource::Play() {
    if (!clip_) return;
    // Only a clip already playing goes back to 0; a paused or stopped one starts from the stored
    // time_.
    if (state_ == State::Playing) time_ = 0;
    state_ = State::Playing;
    // The loop flag is copied here and AdvanceClock reads the copy, so SetLoop does not affect a
    // clip in progress.
    playingLoop_ = loop_;
    Record(clip_->name());
    BackendStart(*clip_, time_, playingLoop_);
}

void AudioSource::Stop() {
    const bool wasActive = state_ != State::Stopped;
    state_ = State::Stopped;
    time_ = 0;
    if (wasActive) BackendStop();
    // One-shots are cut even when the source's own clip was already stopped.
    if (!oneShots_.empty()) {
        oneShots_.clear();
        BackendStopOneShots();
    }
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    BackendPause();
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    BackendResume();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    oneShots_.push_back({clip, clip->duration()});
    Record(clip->name());
    BackendOneShot(*clip);
}

void AudioSource::SetTime(float seconds) {
    double t = seconds > 0 ? seconds : 0.0;  // NaN fails the comparison
    t = clip_ ? std::min(t, static_cast<double>(clip_->duration())) : 0.0;
    time_ = t;
    // A stopped source just stores the position; the next Play passes it to BackendStart.
    if (state_ != State::Stopped) BackendSeek(t);
}

std::vector<std::string> AudioSource::TakePlayed() { return std::exchange(played_, {}); }

void AudioSource::Record(const std::string& clipName) {
    // Dropping the oldest name keeps the list bounded when nobody calls TakePlayed.
    if (played_.size() == kPlayedKept) played_.erase(played_.begin());
    played_.push_back(clipName);
}

void AudioSource::Tick(double dt) { AdvanceClock(dt, true); }

void AudioSource::AdvanceClock(double dt, bool endAtDuration) {
    if (state_ != State::Playing || !clip_) return;
    const double duration = clip_->duration();
    time_ += dt;
    if (time_ < duration) return;
    // With a 2 s clip at 1.9 s, a step of 0.3 s gives 2.2 and wraps to 0.2. A looping clip of zero
    // length takes the branches below, because fmod by 0 would give NaN.
    if (playingLoop_ && duration > 0) {
        time_ = std::fmod(time_, duration);
    } else if (endAtDuration) {
        MarkFinished();
    } else {
        time_ = duration;
    }
}

void AudioSource::MarkPosition(double seconds) {
    // A position reported after the stop is ignored, so time_ stays as it was.
    if (state_ == State::Stopped) return;
    const double duration = clip_ ? clip_->duration() : 0.0;
    time_ = std::clamp(seconds, 0.0, duration);
}

// Unlike Stop, this calls no backend hook and leaves the one-shots playing.
void AudioSource::MarkFinished() {
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    time_ = 0;
}

void AudioSource::Advance(double dt) {
    for (OneShot& s : oneShots_) s.remaining -= dt;
    // A one-shot of zero length is removed at the first Advance.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0; });
    Tick(dt);
}

// state_ is left alone, so a suspended source still counts as playing or paused and carries on
// from there.
void AudioSource::Suspend(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    BackendSuspend(suspended);
}

// ---------------------------------------------------------------- AudioDevice

AudioDevice::AudioDevice(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

AudioDevice::~AudioDevice() = default;

std::shared_ptr<AudioClip> AudioDevice::LoadClip(const std::string& name, std::string* error) {
    // Only successful loads are stored, so a name that failed is tried afresh next time.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;

    std::string why;
    std::shared_ptr<AudioClip> clip;
    const std::filesystem::path file = assetDir_ / (name + ".wav");
    std::error_code ec;
    AudioFile info;
    // The name is checked before the disk is touched, and the first test that fails supplies the
    // reason.
    if (!ValidResourceName(name)) {
        why = "\"" + name + "\" is not a resource name like \"Sound/click\"";
    } else if (!std::filesystem::is_regular_file(file, ec)) {
        why = "no sound \"" + name + "\" (looked for " + file.string() + ")";
    } else if (AudioFile::Probe(file, info, why)) {
        clip = OpenClip(name, file, info, why);
    }
    if (clip) {
        clips_.emplace(name, clip);
        return clip;
    }
    // Covers an OpenClip that returns null without giving a reason.
    if (why.empty()) why = "cannot load \"" + name + "\"";
    if (error) {
        *error = why;
    } else {
        Log::Warn("audio: " + why);
    }
    return nullptr;
}

void AudioDevice::Update(float dt) {
    // A NaN step would otherwise spread into every clock and remaining time.
    if (paused_ || !std::isfinite(dt) || dt < 0) return;
    music_->Advance(dt);
    effects_->Advance(dt);
}

void AudioDevice::PauseAll() {
    if (paused_) return;
    paused_ = true;
    music_->Suspend(true);
    effects_->Suspend(true);
}

void AudioDevice::ResumeAll() {
    if (!paused_) return;
    paused_ = false;
    music_->Suspend(false);
    effects_->Suspend(false);
}

// Both pointers must be non-null: music_ is used at once, effects_ from the next Update.
void AudioDevice::SetSources(std::shared_ptr<AudioSource> music, std::shared_ptr<AudioSource> effects) {
    music_ = std::move(music);
    effects_ = std::move(effects);
    music_->SetLoop(true);
}

// ---------------------------------------------------------------- SilentAudioDevice

SilentAudioDevice::SilentAudioDevice(std::filesystem::path assetDir) : AudioDevice(std::move(assetDir)) {
    SetSources(std::make_shared<AudioSource>("music"), std::make_shared<AudioSource>("effects"));
}

std::shared_ptr<AudioClip> SilentAudioDevice::OpenClip(const std::string& name, const std::filesystem::path&,
                                                       const AudioFile& info, std::string&) {
    // The length comes from the header alone; no samples are loaded.
    return std::make_shared<AudioClip>(name, static_cast<float>(info.duration()));
}

}  // namespace qm
