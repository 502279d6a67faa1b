/*
 * Wraps one string in a binary serialisation stream and unwraps it again. Write builds the whole
 * stream in a local buffer, and Read walks it with a bounds-checked Cursor, comparing each fixed
 * field with the same constants Write uses. Both touch their output string only on success, so
 * after a failure the caller still has its earlier text.
 */
#include "data/NrbfString.h"

#include <cstdint>

namespace {

constexpr uint8_t kRecordHeader = 0;
constexpr uint8_t kRecordString = 6;
constexpr uint8_t kRecordEnd = 11;
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajor = 1;
constexpr int32_t kMinor = 0;
constexpr int32_t kObjectId = 1;

void PutI32(std::string& out, int32_t v) {
    // Shifting the unsigned form gives the two's complement bytes, low byte first; -1 becomes four
    // 0xff bytes.
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xff));
}

// Reads forward through a view it does not own, so the viewed bytes must outlive it. A failed U8
// or I32 leaves the position where it was, which lets the error message give the offset where the
// missing field starts.
class Cursor {
public:
    explicit Cursor(std::string_view s) : s_(s) {}
    size_t Offset() const { return pos_; }
    size_t Left() const { return s_.size() - pos_; }
    bool U8(uint8_t& v) {
        if (Left() < 1) return false;
        v = static_cast<uint8_t>(s_[pos_++]);
        return true;
    }
    bool I32(int32_t& v) {
        if (Left() < 4) return false;
        uint32_t u = 0;
        // The inner cast to uint8_t matters: where char is signed, a byte of 0x80 or more would
        // otherwise spread ones into the higher bits.
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(s_[pos_ + i])) << (8 * i);
        pos_ += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    // Does no check of its own; the caller must have compared n with Left first, or the position
    // would pass the end.
    std::string_view Take(size_t n) {
        std::string_view part = s_.substr(pos_, n);
        pos_ += n;
        return part;
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

bool Fail(std::string* err, const std::string& why) {
    if (err) *err = why;
    return false;
}

}  // namespace

bool NrbfString::Write(std::string_view text, std::string& out, std::string* err) {
    if (text.size() > kMaxLength)
        return Fail(err, "text of " + std::to_string(text.size()) + " bytes is too long for the stream");
    std::string bytes;
    // 22 bytes of fixed head, at most 5 of length and 1 end byte make 28.
    bytes.reserve(text.size() + 28);
    bytes.push_back(static_cast<char>(kRecordHeader));
    PutI32(bytes, kRootId);
    PutI32(bytes, kHeaderId);
    PutI32(bytes, kMajor);
    PutI32(bytes, kMinor);
    bytes.push_back(static_cast<char>(kRecordString));
    PutI32(bytes, kObjectId);
    // Seven bits go out at a time, lowest first, with the top bit set while more follow. A length
    // of 300 gives 0xac then 0x02; a length of 0 still gives one zero byte.
    for (size_t n = text.size();; n >>= 7) {
        if (n < 0x80) {
            bytes.push_back(static_cast<char>(n));
            break;
        }
        bytes.push_back(static_cast<char>((n & 0x7f) | 0x80));
    }
    bytes.append(text);
    bytes.push_back(static_cast<char>(kRecordEnd));
    out = std::move(bytes);
    return true;
}

bool NrbfString::Read(std::string_view stream, std::string& text, std::string* err, size_t* stray) {
    Cursor c(stream);
    auto at = [&](size_t offset) { return " at offset " + std::to_string(offset); };
    auto truncated = [&] {
        return Fail(err, "stream ends early" + at(c.Offset()) + " (" + std::to_string(stream.size()) + " bytes)");
    };

    struct Field {
        const char* name;
        bool isByte;
        int32_t expected;
    };
    // The fixed fields in stream order; isByte tells whether one or four bytes are read, so the
    // order and widths must match what Write emits.
    static constexpr Field kHead[] = {
        {"record type", true, kRecordHeader}, {"root object id", false, kRootId}, {"header id", false, kHeaderId},
        {"major version", false, kMajor},     {"minor version", false, kMinor},   {"record type", true, kRecordString},
        {"object id", false, kObjectId},
    };
    for (const Field& f : kHead) {
        const size_t offset = c.Offset();
        int32_t value = 0;
        if (f.isByte) {
            uint8_t b = 0;
            if (!c.U8(b)) return truncated();
            value = b;
        } else if (!c.I32(value)) {
            return truncated();
        }
        if (value != f.expected)
            return Fail(err, std::string(f.name) + at(offset) + " is " + std::to_string(value) + ", expected " +
                                 std::to_string(f.expected));
    }

    const size_t lengthAt = c.Offset();
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        uint8_t b = 0;
        if (!c.U8(b)) return truncated();
        if (i == 4) {
            // The fifth byte holds bits 28-30 only; more would pass 2^31 - 1.
            if (b > 0x07) return Fail(err, "string length" + at(lengthAt) + " is out of range");
            length |= static_cast<uint32_t>(b) << 28;
            break;
        }
        // Undoes the loop in Write: 0xac gives 44, 0x02 gives 2 shifted by 7, or 256, together
        // 300.
        length |= static_cast<uint32_t>(b & 0x7f) << (7 * i);
        if ((b & 0x80) == 0) break;
    }

    // The extra 1 is the end byte, so both the Take and the U8 below are sure to have their bytes.
    if (c.Left() < static_cast<size_t>(length) + 1)
        return Fail(err, "string of " + std::to_string(length) + " bytes" + at(c.Offset()) + " does not fit in the " +
                             std::to_string(stream.size()) + "-byte stream");
    std::string_view body = c.Take(length);
    const size_t endAt = c.Offset();
    uint8_t end = 0;
    c.U8(end);
    if (end != kRecordEnd)
        return Fail(
            err, "record type" + at(endAt) + " is " + std::to_string(end) + ", expected " + std::to_string(kRecordEnd));
    // Trailing bytes are tolerated only if the caller asks for their count; otherwise they fail
    // the read before text is set.
    if (stray)
        *stray = c.Left();
    else if (c.Left() != 0)
        return Fail(err, std::to_string(c.Left()) + " stray bytes after the end" + at(c.Offset()));
    text.assign(body);
    return true;
}
