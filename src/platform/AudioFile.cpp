/*
 * Reads just enough of a WAV file to learn its format and length, without loading samples. Probe
 * checks the file header, then walks the chunks in order until the sample data, which must come
 * after the format. out is written only on success; a failure puts a reason beginning with the
 * path in error.
 */
#include "platform/AudioFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace qm {

namespace {

// Lowest byte first: hex 44 AC 00 00 gives 0xAC44, or 44100. The casts come before the shifts
// because a byte promoted to int could overflow when shifted by 24.
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

}  // namespace

bool AudioFile::Probe(const std::filesystem::path& path, AudioFile& out, std::string& error) {
    const std::string where = path.string() + ": ";
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = where + "cannot open";
        return false;
    }
    f.seekg(0, std::ios::end);
    const auto fileSize = static_cast<uint64_t>(f.tellg());
    f.seekg(0);

    std::array<unsigned char, 12> riff{};
    if (!f.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        error = where + "not a WAV file";
        return false;
    }

    AudioFile info;
    bool haveFormat = false;
    uint16_t blockAlign = 0;
    uint64_t pos = 12;
    // Position 12 is just past the file header, and each chunk needs 8 bytes for its name and
    // size.
    while (pos + 8 <= fileSize) {
        std::array<unsigned char, 8> head{};
        f.seekg(static_cast<std::streamoff>(pos));
        if (!f.read(reinterpret_cast<char*>(head.data()), head.size())) break;
        const uint64_t size = U32(head.data() + 4);
        const uint64_t body = pos + 8;
        // The sum is done in 64 bits, so a huge 32-bit size cannot wrap round and pass.
        if (body + size > fileSize) {
            error = where + "cut short: a chunk claims " + std::to_string(size) + " bytes, the file has " +
                    std::to_string(fileSize - body);
            return false;
        }
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 40> fmt{};
            const auto want = static_cast<std::streamsize>(std::min<uint64_t>(size, fmt.size()));
            if (size < 16 || !f.read(reinterpret_cast<char*>(fmt.data()), want)) {
                error = where + "format chunk too short";
                return false;
            }
            uint16_t tag = U16(fmt.data());
            // The extensible form keeps the real tag in bytes 24 and 25, hence the minimum of 26.
            if (tag == kExtensible && size >= 26) tag = U16(fmt.data() + 24);
            info.channels = U16(fmt.data() + 2);
            // A rate too large for int turns negative and is caught by the range check below.
            info.sampleRate = static_cast<int>(U32(fmt.data() + 4));
            blockAlign = U16(fmt.data() + 12);
            info.bitsPerSample = U16(fmt.data() + 14);
            const int bits = info.bitsPerSample;
            const bool pcmOk = tag == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floatOk = tag == kFloat && (bits == 32 || bits == 64);
            if (!pcmOk && !floatOk) {
                error = where + "unsupported sample format (tag " + std::to_string(tag) + ", " + std::to_string(bits) +
                        " bits)";
                return false;
            }
            // 16-bit stereo needs a blockAlign of 2 * 16 / 8 = 4. What passes is at least 1, so
            // the division for frames cannot be by zero.
            if (info.channels < 1 || info.channels > 8 || info.sampleRate < 1000 || info.sampleRate > 384000 ||
                blockAlign != info.channels * bits / 8) {
                error = where + "implausible format (" + std::to_string(info.channels) + " channels, " +
                        std::to_string(info.sampleRate) + " Hz)";
                return false;
            }
            info.floatSamples = floatOk;
            haveFormat = true;
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (!haveFormat) {
                error = where + "sample data comes before the format";
                return false;
            }
            // An incomplete last frame is dropped: 1002 bytes at 4 per frame give 250.
            info.frames = static_cast<int64_t>(size / blockAlign);
            out = info;
            return true;
        }
        // Chunks start at even offsets, so a 5-byte body is followed by one padding byte.
        pos = body + size + (size & 1);
    }
    error = where + (haveFormat ? "no sample data" : "no format chunk");
    return false;
}

}  // namespace qm
