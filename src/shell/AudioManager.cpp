#include "shell/AudioManager.h"

#include "data/Prefs.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/World.h"

AudioManager* AudioManager::Instance = nullptr;

void AudioManager::Awake() {
    if (Instance && Instance != this) {
        gameObject()->world().Destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject()->world().DontDestroyOnLoad(gameObject());
    if (qm::AudioDevice* dev = qm::Engine::Get().audio) {
        MusicPlayer = dev->music();
        SoundPlayer = dev->effects();
    }
}

void AudioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AudioManager::Start() {
    if (MusicPlayer) MusicPlayer->SetVolume(Prefs::GetInt("Music", 1) == 0 ? 0.0f : 0.5f);
    gameObject()->world().time().targetFrameRate = 60;
    qm::Engine::Get().backButtonLeaves = true;
}

void AudioManager::PlayMusic(const std::string& name) {
    qm::AudioDevice* dev = qm::Engine::Get().audio;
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
    qm::AudioDevice* dev = qm::Engine::Get().audio;
    if (!SoundPlayer || !dev) return;
    std::string err;
    auto clip = dev->LoadClip("Sound/" + name, &err);
    if (!clip) {
        qm::Log::Warn("sound " + name + " could not be loaded: " + err);
        return;
    }
    SoundPlayer->PlayOneShot(clip);
}
