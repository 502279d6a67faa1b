#pragma once
// The few small steps every controller uses: the counter strip's height, a sound, a bounds-checked
// list read, and the guard for controllers a correct scene always has.
#include <cstddef>
#include <initializer_list>
#include <source_location>
#include <string>
#include <vector>

namespace ControllerKit {

// GameCamera.dis, the counter strip's resting height (0 before the camera is fitted).
float Dis();
// Plays an effect clip through the AudioManager, if there is one.
void Play(const std::string& sound);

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
bool Lacks(std::initializer_list<Need> needs, std::source_location at = std::source_location::current());

}  // namespace ControllerKit
