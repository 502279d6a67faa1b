#pragma once
// The selection tick through SDL's haptic or controller rumble, where a device exists.
#include <SDL2/SDL.h>

#include "platform/Haptics.h"

namespace qm {

class SdlHaptics : public Haptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;
    bool hasDevice() const { return haptic_ != nullptr || pad_ != nullptr; }

protected:
    void Play() override;

private:
    SDL_Haptic* haptic_ = nullptr;
    SDL_GameController* pad_ = nullptr;
};

}  // namespace qm
