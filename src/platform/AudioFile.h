#pragma once
// The header facts of a WAV file, read without loading its samples.
#include <cstdint>
#include <filesystem>
#include <string>

namespace qm {

class AudioFile {
public:
    // Reads the RIFF/WAVE header of `path`: integer PCM of 8 to 32 bits or
    // float of 32 or 64 bits. On anything else, or a file cut short, returns
    // false and says why in `error`; `out` is then left untouched.
    static bool Probe(const std::filesystem::path& path, AudioFile& out, std::string& error);

    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    bool floatSamples = false;
    int64_t frames = 0;

    double duration() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

}  // namespace qm
