#pragma once
#include <string>

namespace qm {

// The English name of the system language ("Chinese", "English", "Arabic", "French"...), from the
// POSIX locale variables.
std::string SystemLanguageName();
std::string LanguageNameForCode(const std::string& code);

}  // namespace qm
