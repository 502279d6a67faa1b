#pragma once
// Sound through SDL2_mixer: music streams as Mix_Music, effects as Mix_Chunk
// channels that overlap freely.
#include <filesystem>
#include <memory>

#include "platform/Audio.h"

namespace qm {

struct SdlMixerState;

class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the sound card. Without one (or with a device already open) returns
    // a SilentAudioDevice instead, after one line in the log saying why.
    static std::unique_ptr<AudioDevice> Open(std::filesystem::path assetDir = AssetDir());
    // Without the card yet, so that a window can show before the mixer and the card are up: they
    // open at Connect(), or when the first clip is loaded. Until then the sources keep time without
    // a sound, and so they stay if the card cannot be opened (one line in the log says why).
    static std::unique_ptr<SdlAudioDevice> OpenLater(std::filesystem::path assetDir = AssetDir());
    void Connect();
    ~SdlAudioDevice() override;

    bool silent() const override { return silent_; }

protected:
    std::shared_ptr<AudioClip> OpenClip(const std::string& name, const std::filesystem::path& file,
                                        const AudioFile& info, std::string& error) override;

private:
    SdlAudioDevice(std::filesystem::path assetDir, std::shared_ptr<SdlMixerState> mixer);

    std::shared_ptr<SdlMixerState> mixer_;
    bool pending_ = false;
    bool silent_ = false;
};

}  // namespace qm
