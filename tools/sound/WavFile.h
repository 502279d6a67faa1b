#pragma once
#include <filesystem>
#include <string>

#include "sound/Dsp.h"

namespace soundgen {

struct Sound {
    Signal samples;
    int rate;
};

// 16-bit mono PCM. Written under a temporary name and renamed, so a failed run
// never leaves a truncated file that looks finished.
bool WriteWav(const std::filesystem::path& path, const Sound& sound, std::string& error);
// False, with the reason, unless every sample is a finite value in -1..1.
bool CheckSound(const Sound& s, std::string& error);

}  // namespace soundgen
