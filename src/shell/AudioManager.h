/*
 * Declares the audio controller reached through the static Instance, which is null until one wakes
 * and again after it is destroyed, so callers check it first.
 */
#pragma once
// Background music and one-shot sound effects, by clip name.
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/GameObject.h"

class AudioManager : public qm::ComponentOf<AudioManager> {
public:
    static AudioManager* Instance;

    std::shared_ptr<qm::AudioSource> MusicPlayer;
    std::shared_ptr<qm::AudioSource> SoundPlayer;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlayMusic(const std::string& name);
    void PlaySound(const std::string& name);
};
