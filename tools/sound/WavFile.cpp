#include "sound/WavFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace soundgen {

namespace {

void PutLE(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Sound& sound, std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    PutLE(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLE(bytes, 16, 4);
    PutLE(bytes, 1, 2);  // PCM
    PutLE(bytes, 1, 2);  // mono
    PutLE(bytes, static_cast<uint32_t>(sound.rate), 4);
    PutLE(bytes, static_cast<uint32_t>(sound.rate * 2), 4);
    PutLE(bytes, 2, 2);
    PutLE(bytes, 16, 2);
    bytes += "data";
    PutLE(bytes, dataBytes, 4);
    for (double v : sound.samples) {
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        PutLE(bytes, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))), 2);
    }

    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !f.flush()) {
            error = "cannot write " + tmp.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot rename " + tmp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool CheckSound(const Sound& s, std::string& error) {
    if (s.samples.empty()) {
        error = "no samples";
        return false;
    }
    for (double v : s.samples) {
        if (!std::isfinite(v) || std::abs(v) > 1.0) {
            error = "sample out of range";
            return false;
        }
    }
    return true;
}

}  // namespace soundgen
