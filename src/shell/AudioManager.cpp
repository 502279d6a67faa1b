/*
 * Keeps one audio object alive across scene loads and plays looping music and one-shot effects.
 * Awake must fetch the two players before Start can set their volumes from the saved switches;
 * without a device they stay unset and the play calls return early.
 */
#include "shell/AudioManager.h"

#include "data/PrefsRange.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/World.h"

AudioManager* AudioManager::Instance = nullptr;

void AudioManager::Awake() {
    // A second instance destroys its own object and leaves before touching the players.
    if (Instance && Instance != this) {
        gameObject()->world().Destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject()->world().DontDestroyOnLoad(gameObject());
    if (qm::AudioDevice* dev = engine().audio) {
        MusicPlayer = dev->music();
        SoundPlayer = dev->effects();
    }
}

void AudioManager::OnDestroy() {
    // A destroyed duplicate comes through here too; the comparison keeps it from clearing the
    // survivor's pointer.
    if (Instance == this) Instance = nullptr;
}

void AudioManager::Start() {
    // Music switched off is muted, not stopped, so PlayMusic still starts the clip at volume 0.
    if (MusicPlayer) MusicPlayer->SetVolume(Prefs::GetSwitch("Music") ? 0.5f : 0.0f);
    // The other two switches hold from the start too, so sounds switched off stay off after a restart.
    if (SoundPlayer) SoundPlayer->SetVolume(Prefs::GetSwitch("Sound") ? 1.0f : 0.0f);
    if (qm::Haptics* h = engine().haptics) h->SetEnabled(Prefs::GetSwitch("Shock"));
    gameObject()->world().time().targetFrameRate = 60;
    engine().backButtonLeaves = true;
}

void AudioManager::PlayMusic(const std::string& name) {
    qm::AudioDevice* dev = engine().audio;
    // Music already playing goes on, even when another name is asked for.
    if (!MusicPlayer || !dev || MusicPlayer->isPlaying()) return;
    std::string err;
    auto clip = dev->LoadClip("Music/" + name, &err);
    if (!clip) {
        qm::Log::Warn("music " + name + " could not be loaded: " + err);
        return;
    }
    MusicPlayer->SetClip(clip);
    MusicPlayer->SetLoop(true);
    MusicPlayer->Play();
}

void AudioManager::PlaySound(const std::string& name) {
    qm::AudioDevice* dev = engine().audio;
    // Sound is optional: a run without an audio device plays nothing.
    if (!SoundPlayer || !dev) return;
    std::string err;
    auto clip = dev->LoadClip("Sound/" + name, &err);
    if (!clip) {
        qm::Log::Warn("sound " + name + " could not be loaded: " + err);
        return;
    }
    SoundPlayer->PlayOneShot(clip);
}
