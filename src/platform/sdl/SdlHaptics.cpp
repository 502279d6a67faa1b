/*
 * Opens one rumble device at construction, trying haptic devices before game controllers, and
 * keeps it for Play, which does nothing if neither was found.
 */
#include "platform/sdl/SdlHaptics.h"

namespace qm {

SdlHaptics::SdlHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // A device that opens but cannot rumble is closed again and the search goes on.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            haptic_ = h;
        else if (h)
            SDL_HapticClose(h);
    }
    for (int i = 0; i < SDL_NumJoysticks() && !haptic_ && !pad_; ++i)
        if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
}

SdlHaptics::~SdlHaptics() {
    // The devices are closed before the subsystems that serve them shut down.
    if (haptic_) SDL_HapticClose(haptic_);
    if (pad_) SDL_GameControllerClose(pad_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::Play() {
    // A selection tick: short and light.
    if (haptic_)
        SDL_HapticRumblePlay(haptic_, 0.25f, 18);
    else if (pad_)
        SDL_GameControllerRumble(pad_, 0x3000, 0x3000, 18);
}

}  // namespace qm
