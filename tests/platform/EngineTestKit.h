#pragma once
// Small pieces shared by the engine tests: a component that writes its lifecycle to a log, and a
// frame stepper at the headless runner's fixed 1/60 s.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace qm::enginetest {

constexpr float kFrame = 1.0f / 60.0f;

inline void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
}

using Log = std::vector<std::string>;

// Writes "<id>.<event>" for every lifecycle and pointer call it receives.
class Probe : public ComponentOf<Probe> {
public:
    Probe(Log* log, std::string id) : log_(log), id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnMouseDown() override { Note("MouseDown"); }
    void OnMouseDrag() override { Note("MouseDrag"); }
    void OnMouseUp() override { Note("MouseUp"); }

private:
    void Note(const char* what) {
        if (log_) log_->push_back(id_ + "." + what);
    }
    Log* log_;
    std::string id_;
};

// The entries of `log` that end with `suffix`, in order.
inline Log Only(const Log& log, const std::string& suffix) {
    Log out;
    for (auto& l : log)
        if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(l);
    return out;
}

}  // namespace qm::enginetest
