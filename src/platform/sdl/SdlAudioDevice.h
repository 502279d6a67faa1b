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
    ~SdlAudioDevice() override;

    bool silent() const override { return false; }

protected:
    std::shared_ptr<AudioClip> OpenClip(const std::string& name, const std::filesystem::path& file,
                                        const AudioFile& info, std::string& error) override;

private:
    SdlAudioDevice(std::filesystem::path assetDir, std::shared_ptr<SdlMixerState> mixer);

    std::shared_ptr<SdlMixerState> mixer_;
};

}  // namespace qm
