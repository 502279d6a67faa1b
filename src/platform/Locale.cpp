/*
 * Finds the English name of the system language by cutting a POSIX locale value down to its
 * language code and looking that up in a fixed table.
 */
#include "platform/Locale.h"

#include <cstdlib>
#include <map>

namespace qm {

std::string LanguageNameForCode(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"zh", "Chinese"}, {"en", "English"}, {"ar", "Arabic"},     {"fr", "French"},     {"de", "German"},
        {"es", "Spanish"}, {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"},    {"ja", "Japanese"},
        {"ko", "Korean"},  {"tr", "Turkish"}, {"nl", "Dutch"},      {"pl", "Polish"},     {"fa", "Persian"},
        {"hi", "Hindi"},   {"he", "Hebrew"},  {"th", "Thai"},       {"vi", "Vietnamese"}, {"id", "Indonesian"}};
    std::string code;
    for (char c : locale) {
        // Keeps the part before the first separator, in lower case: "pt_BR.UTF-8" gives "pt" and
        // so "Portuguese".
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    auto it = names.find(code);
    if (it != names.end()) return it->second;
    return "English";  // "C", "POSIX" and unknown codes
}

std::string SystemLanguageName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that is set and not empty decides, even if its code is unknown:
        // LC_ALL=C gives English whatever LANG says.
        if (v && *v) return LanguageNameForCode(v);
    }
    return "English";
}

}  // namespace qm
