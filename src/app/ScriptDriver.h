#pragma once
// Runs a script of player actions against a running game, one command per line, through the real
// input path: wait, press, press-label, tap, drag, dump, screenshot.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"

class GameSession;
namespace qm {
class Button;
}

class ScriptDriver {
public:
    // stepFrame advances the game by one frame (headless: 1/60 s; windowed: one window iteration).
    // screenshot writes the current frame as PNG, or returns false with a reason.
    using StepFn = std::function<void()>;
    using ShotFn = std::function<bool(const std::string& path, std::string& err)>;

    ScriptDriver(GameSession& session, StepFn stepFrame, ShotFn screenshot, std::ostream& out);
    // A run that can step frames of any length (`frames DT...`, as a recording holds them); without
    // it only 1/60 s frames can be stepped.
    void SetTimedStep(std::function<void(float dt)> step) { timedStep_ = std::move(step); }
    // Where taps, drags, swipes and an ad's close go: the game's input queue unless a test sends them
    // through a window's events instead.
    using PointerFn = std::function<void(qm::Input::Entry::Kind kind, qm::Vec2 screen)>;
    void SetPointerSink(PointerFn fn) { pointer_ = std::move(fn); }

    // Runs every line; on the first line that cannot be carried out (or is over kMaxLine) writes "line N: reason" to
    // err and returns false. Answers are flushed after every command when flushEach is set.
    // linesBefore: lines of the script already read by the caller, for the line numbers.
    bool Run(std::istream& in, std::ostream& err, bool flushEach, int linesBefore = 0);
    // One line; false with the reason when it cannot be carried out.
    bool Execute(const std::string& line, std::string& error);

    // The dump line: screen, store, stock, fields and shown objects.
    std::string Dump();
    static constexpr float kFrame = 1.0f / 60.0f;
    // Longest script line, in bytes without its line feed; a longer one is refused.
    static constexpr size_t kMaxLine = 64 * 1024;

private:
    bool Wait(double seconds);
    bool Press(const std::string& op, std::string& error);
    // Taps the one shown, interactable, uncovered control whose label (the key of the caption the
    // player reads on it, or its role) is `name`; "title/label" picks the one on the pop-up or card
    // that shows the text `title`.
    bool PressLabel(const std::string& name, std::string& error);
    void TapAt(qm::Vec2 screen);
    bool Tap(const std::string& target, std::string& error);
    bool DragCmd(const std::string& from, const std::string& to, std::string& error);
    // A finger moved between two points given as fractions of the game's screen, over 0.2 s.
    bool Swipe(const std::vector<std::string>& args, std::string& error);
    void Stroke(qm::Vec2 a, qm::Vec2 b);
    // ad watch | ad leave | ad fill on|off
    bool Ad(const std::vector<std::string>& words, std::string& error);
    // down|move|up X Y: one pointer event at a point of the game's screen, in pixels, dispatched in the
    // next frame.
    bool Pointer(const std::vector<std::string>& words, std::string& error);
    // frames DT...: one frame of each length, in seconds.
    bool Frames(const std::vector<std::string>& words, std::string& error);
    bool Key(const std::string& key, std::string& error);
    bool Screen(const std::string& size, std::string& error);
    bool ResolveTarget(const std::string& target, qm::Vec2& screen, std::string& error);
    qm::GameObject* TargetObject(const std::string& target, std::string& error);
    bool ScreenPointOf(qm::GameObject* g, qm::Vec2& screen) const;
    // Shown, interactable and uncovered at its screen point `at`.
    bool Pressable(qm::Button* b, qm::Vec2& at) const;
    void Frame() { step_(); }
    void Send(qm::Input::Entry::Kind kind, qm::Vec2 at);

    GameSession& session_;
    StepFn step_;
    std::function<void(float)> timedStep_;
    PointerFn pointer_;
    ShotFn shot_;
    std::ostream& out_;
};
