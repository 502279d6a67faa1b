#pragma once
// The few small steps every controller uses: the counter strip's height, a sound, showing and filling
// scene objects that may be missing, a bounds-checked list read, and the guard for controllers a
// correct scene always has.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/Needs.h"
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

// The guard for what a correct scene always has (data/Needs.h).
using Needs::Lacks;
using Needs::Need;

}  // namespace ControllerKit
