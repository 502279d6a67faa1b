#pragma once
// The binary serialisation stream (MS-NRBF) whose only object is one string:
// the stock record's file format. Layout, integers little-endian:
//   0  u8  0        serialisation header
//   1  i32 1        root object id
//   5  i32 -1       header id
//   9  i32 1        major version
//   13 i32 0        minor version
//   17 u8  6        string object
//   18 i32 1        object id
//   22 7-bit length n (1-5 bytes), then n bytes of UTF-8
//   last u8 11      message end
#include <string>
#include <string_view>

class NrbfString {
public:
    // Longest text the length prefix can carry.
    static constexpr size_t kMaxLength = 0x7fffffff;

    // Fails only for a text longer than kMaxLength.
    static bool Write(std::string_view text, std::string& out, std::string* err);
    // Checks every field; text is set only when the whole stream is valid. Bytes after the
    // message end are not part of the stream: they are counted in *stray (0 when there are
    // none), and rejected only when stray is null.
    static bool Read(std::string_view stream, std::string& text, std::string* err, size_t* stray = nullptr);
};
