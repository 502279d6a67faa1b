#pragma once
// UTF-8 to code points and back. Broken input never throws: each bad byte becomes U+FFFD,
// so a damaged save or server string still shows up instead of vanishing.
#include <string>
#include <string_view>

namespace qm {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t cp);
    // Same text with every malformed sequence replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);
};

}  // namespace qm
