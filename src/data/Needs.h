#pragma once
// The guard for what an operation cannot do without and a correct scene always has. It sits on the
// lowest game floor so that every controller, the data's own included, can speak the same way.
#include <initializer_list>

namespace Needs {

// One thing an operation cannot do without: its name for the log and the pointer to it.
struct Need {
    const char* name;
    const void* what;
};
// True when any of `needs` is missing. In a correct scene that never happens, so the first time a
// call site meets it, an error line names the site and what was missing.
// The call site comes from the compiler builtins, which gcc and clang both have (clang 14's
// libstdc++ pairing has no std::source_location).
bool Lacks(std::initializer_list<Need> needs, const char* file = __builtin_FILE(), int line = __builtin_LINE(),
           const char* function = __builtin_FUNCTION());

}  // namespace Needs
