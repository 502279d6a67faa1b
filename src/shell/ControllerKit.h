#pragma once
// The few small steps every controller uses: the counter strip's height, a sound, showing and filling
// scene objects that may be missing, a bounds-checked list read, and the guard for controllers a
// correct scene always has.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace ControllerKit {

// GameCamera.dis, the counter strip's resting height (0 before the camera is fitted).
float Dis();
// Plays an effect clip through the AudioManager, if there is one.
void Play(const std::string& sound);

// Shows or hides an object, fills a text; nothing when the reference is empty.
void SetShown(const qm::Ref<qm::GameObject>& g, bool on);
void SetText(const qm::Ref<qm::Text>& t, const std::string& s);
// The object is there and itself active (whatever its parents).
bool ShownSelf(const qm::Ref<qm::GameObject>& g);

// v[i], or `fallback` outside the list.
template <class T>
T At(const std::vector<T>& v, int i, T fallback = T()) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : fallback;
}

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

}  // namespace ControllerKit
