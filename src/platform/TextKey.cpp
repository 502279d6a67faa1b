/*
 * Folds a string and the whole of its style into one hash, shared by the owning key and the view
 * key.
 */
#include "platform/TextKey.h"

#include <bit>
#include <cstdint>
#include <functional>

namespace qm {

size_t TextKeyHash::Hash(std::string_view text, const TextStyle& s) {
    size_t h = std::hash<std::string_view>{}(text);
    auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>{}(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(static_cast<uint64_t>(s.pixelSize) | (static_cast<uint64_t>(s.wrapWidth) << 32));
    mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(s.color.r)) |
        (uint64_t(std::bit_cast<uint32_t>(s.color.g)) << 32));
    mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(s.color.b)) |
        (uint64_t(std::bit_cast<uint32_t>(s.color.a)) << 32));
    // lineSpacing fills the low 32 bits; align, valign and bold start at bits 32, 40 and 48, so
    // none overlaps another.
    mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(s.lineSpacing)) | (uint64_t(s.align) << 32) |
        (uint64_t(s.valign) << 40) | (uint64_t(s.bold) << 48));
    return h;
}

}  // namespace qm
