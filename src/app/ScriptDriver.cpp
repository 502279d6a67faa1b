/*
 * Plays a text script against a running game, one command to a line. Run reads the lines and stops
 * at the first that fails; Execute cuts a line into words and picks the command by the first one.
 * Commands that touch the game turn a name into an object, the object into a screen point, and the
 * point into press, move and release events with frames run in between, so a control is worked
 * through the pointer and its operation is not called directly. A failure travels back as false
 * with a sentence in error, to which Run adds the line number. Dump describes the game's state as
 * JSON for whoever drives the script.
 */
#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

#include "ads/AdMiddleware.h"
#include "ads/GoogleAdManager.h"
#include "ads/JudgeServerConnect.h"
#include "ads/PangolinController.h"
#include "app/GameSession.h"
#include "data/Save.h"
#include "home/HomeBtn.h"
#include "platform/Button.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/LocalizationPackage.h"
#include "platform/Registry.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIElement.h"
#include "platform/ads/SimAdNetwork.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> w;
    std::istringstream in(line);
    std::string s;
    while (in >> s) w.push_back(s);
    return w;
}

// Strips only these four characters. Other white space can survive here and is dropped later, when
// Words splits the line.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Null is a valid argument and counts as not shown, so Dump can pass entries of an object list
// unchecked.
bool Shown(const qm::GameObject* g) { return g && g->activeInHierarchy() && !g->isDestroyed(); }

// On an object of the scenes, not of a template: what a walk over the world visits.
bool InScene(const qm::Button* b) {
    // The template flag is read from the topmost parent, so a button deep inside a template is
    // recognised by its root.
    const qm::GameObject* g = b->gameObject();
    while (g->transform().parent()) g = g->transform().parent();
    return !g->isTemplate();
}

// std::getline that stops once a line has grown past the limit, so an endless line (a device, a
// runaway pipe) is refused instead of filling the memory. The rest of such a line is left unread.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Characters are taken straight from the stream's buffer, which leaves the stream's state
    // alone. That is why the end-of-file flag is set by hand below.
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buf ? buf->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts: "a\nb" gives two lines. "a\n" gives one,
            // because the second call meets the end before any character.
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // The newline is tested before the length, so a line of exactly kMaxLine bytes is accepted
        // and the first byte beyond it is refused.
        if (line.size() == ScriptDriver::kMaxLine) {
            tooLong = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
}

// The text key of a localized text among the direct children of `g`.
const std::string* LocalizedChild(const qm::GameObject* g, const std::string* wanted) {
    // With wanted null the first localized text counts, whatever its key. The pointer returned
    // leads into the component itself, so use or copy it while that component lives.
    for (auto& ch : g->transform().children())
        if (auto* t = ch->GetComponent<qm::LocalizedText>(); t && (!wanted || t->key == *wanted)) return &t->key;
    return nullptr;
}

// Whether a pop-up or card that holds `g` shows the text `title` (its title, as a rule).
bool Within(const qm::GameObject* g, const std::string& title) {
    // The climb starts at the parent and looks at the children of each ancestor in turn, so a
    // title several levels further out is found too.
    for (const qm::GameObject* a = g->transform().parent(); a; a = a->transform().parent())
        if (LocalizedChild(a, &title)) return true;
    return false;
}

// The title of the nearest pop-up or card holding `g`: the first localized text beside it.
std::string TitleOf(const qm::GameObject* g) {
    // The children searched include g itself. A localized text on g's own object is therefore
    // returned if it comes before the others.
    for (const qm::GameObject* a = g->transform().parent(); a; a = a->transform().parent())
        if (const std::string* key = LocalizedChild(a, nullptr)) return *key;
    return "";
}

}  // namespace

// An empty screenshot function is allowed; the screenshot command then fails with a message. The
// output stream is kept by reference and must outlive the driver.
ScriptDriver::ScriptDriver(GameSession& session, StepFn stepFrame, ShotFn screenshot, std::ostream& out)
    : session_(session), step_(std::move(stepFrame)), shot_(std::move(screenshot)), out_(out) {}

bool ScriptDriver::Run(std::istream& in, std::ostream& err, bool flushEach, int linesBefore) {
    std::string line;
    int n = linesBefore;
    bool tooLong = false;
    while (ReadLine(in, line, tooLong)) {
        ++n;
        std::string error;
        // The rest of an overlong line is still in the stream. Reading on would take its tail for
        // a new command, so this has to end the run.
        if (tooLong) error = "the line is longer than " + std::to_string(kMaxLine) + " bytes";
        if (tooLong || !Execute(line, error)) {
            // Output goes out before the error, so that where both streams end in the same place
            // the answers of earlier lines come first.
            out_.flush();
            err << "line " << n << ": " << error << "\n";
            err.flush();
            return false;
        }
        // Lets a program on the other end of a pipe read the answer to one line before it sends
        // the next.
        if (flushEach) out_.flush();
    }
    out_.flush();
    return true;
}

// A '#' starts a comment wherever it stands, even inside a word: "press-label a#b" runs as
// "press-label a". Words are split at white space with no quoting, so no argument can hold a
// space. Empty and comment-only lines succeed.
bool ScriptDriver::Execute(const std::string& raw, std::string& error) {
    std::string line = raw;
    if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) return true;
    auto w = Words(line);
    if (w.empty()) return true;  // other white space (vertical tab, form feed) only
    const std::string& cmd = w[0];
    // Demands an exact count; w also holds the command, hence n + 1. The dispatch below relies on
    // && to read w[1] and later words only after this has passed.
    auto args = [&](size_t n) {
        if (w.size() != n + 1) {
            error = "'" + cmd + "' takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
            return false;
        }
        return true;
    };
    if (cmd == "wait") {
        if (!args(1)) return false;
        double s = 0;
        const std::string& v = w[1];
        auto r = std::from_chars(v.data(), v.data() + v.size(), s);
        // The pointer check refuses trailing text such as "5s". from_chars also reads "inf" and
        // "nan", and a NaN would pass both range comparisons, so isfinite is needed.
        if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(s) || s < 0 || s > 86400) {
            error = "wait needs a number of seconds from 0 to 86400, got '" + v + "'";
            return false;
        }
        return Wait(s);
    }
    if (cmd == "press") return args(1) && Press(w[1], error);
    if (cmd == "press-label") return args(1) && PressLabel(w[1], error);
    if (cmd == "tap") return args(1) && Tap(w[1], error);
    if (cmd == "drag") return args(2) && DragCmd(w[1], w[2], error);
    // Swipe gets the words without the command, while Ad, Pointer and Frames get all of them and
    // index from 1.
    if (cmd == "swipe") return args(4) && Swipe({w.begin() + 1, w.end()}, error);
    // Its forms differ in length, so Ad checks the number of words itself.
    if (cmd == "ad") return Ad(w, error);
    if (cmd == "down" || cmd == "move" || cmd == "up") return args(2) && Pointer(w, error);
    if (cmd == "frames") return Frames(w, error);
    if (cmd == "rest") {
        if (!args(1)) return false;
        double s = 0;
        const std::string& v = w[1];
        auto r = std::from_chars(v.data(), v.data() + v.size(), s);
        if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(s) || s < 0 || s > 86400) {
            error = "rest needs a number of seconds from 0 to 86400, got '" + v + "'";
            return false;
        }
        // The whole time is handed over in one call and no frame is run here, unlike wait, which
        // cuts it into frames.
        session_.Rest(s);
        return true;
    }
    if (cmd == "key") return args(1) && Key(w[1], error);
    if (cmd == "screen") return args(1) && Screen(w[1], error);
    if (cmd == "dump") {
        if (!args(0)) return false;
        out_ << Dump() << "\n";
        return true;
    }
    if (cmd == "screenshot") {
        if (!args(1)) return false;
        if (!shot_) {
            error = "screenshots are not available in this run";
            return false;
        }
        return shot_(w[1], error);
    }
    error = "unknown command '" + cmd + "'";
    return false;
}

bool ScriptDriver::Wait(double seconds) {
    // Rounded to the nearest frame of 1/60 s: 0.5 gives 30 frames, 0.01 gives one and 0.005 gives
    // none. Rounding also keeps a quotient just under a whole number from losing a frame.
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) Frame();
    return true;
}

// Aims at the middle of the object: of its UI rectangle if it has one, else of its collider, else
// at its bare position. A UI element in world space goes through the world conversion, the others
// through the canvas.
bool ScriptDriver::ScreenPointOf(qm::GameObject* g, qm::Vec2& screen) const {
    qm::Input& input = session_.world().input();
    if (auto* ui = g->GetComponent<qm::UIElement>()) {
        float x0, y0, x1, y1;
        ui->CanvasRect(x0, y0, x1, y1);
        qm::Vec2 c{(x0 + x1) / 2, (y0 + y1) / 2};
        screen = ui->worldSpace ? input.WorldToScreen({c.x, c.y, 0}) : input.CanvasToScreen(c);
        return true;
    }
    if (auto* col = g->GetComponent<qm::Collider2D>()) {
        float x0, y0, x1, y1;
        col->WorldRect(x0, y0, x1, y1);
        screen = input.WorldToScreen({(x0 + x1) / 2, (y0 + y1) / 2, 0});
        return true;
    }
    screen = input.WorldToScreen(g->transform().position());
    return true;
}

// Accepts "kind:argument", the bare words zone and sign, or Class.field with an optional [index].
// Null means error has been filled in. Whether the object is visible is not checked here;
// ResolveTarget does that.
qm::GameObject* ScriptDriver::TargetObject(const std::string& target, std::string& error) {
    auto colon = target.find(':');
    if (colon != std::string::npos || target == "zone" || target == "sign") {
        std::string kind = colon == std::string::npos ? target : target.substr(0, colon);
        // Only the first colon splits, so "a:b:c" asks the resolver of kind "a" for "b:c". For
        // zone and sign without a colon the argument is empty.
        std::string arg = colon == std::string::npos ? "" : target.substr(colon + 1);
        auto resolver = session_.world().registry().FindTarget(kind);
        if (!resolver) {
            error = "no target of kind '" + kind + "' in this scene";
            return nullptr;
        }
        qm::GameObject* g = resolver(arg);
        if (!g) error = "there is no " + target + " to use now";
        return g;
    }
    // Class.field or Class.field[i]
    std::string name = target;
    // Stays -1 when no index is given, which is how the list check further down tells the two
    // forms apart.
    long idx = -1;
    if (auto lb = target.find('['); lb != std::string::npos) {
        if (target.back() != ']') {
            error = "bad target '" + target + "'";
            return nullptr;
        }
        // The length leaves out both brackets: "A.b[2]" has 6 characters with '[' at 3, so 6 - 3 -
        // 2 = 1 character, "2", is taken. "A.b[]" gives an empty number and is refused.
        std::string num = target.substr(lb + 1, target.size() - lb - 2);
        auto r = std::from_chars(num.data(), num.data() + num.size(), idx);
        if (r.ec != std::errc() || r.ptr != num.data() + num.size() || idx < 0) {
            error = "bad index in '" + target + "'";
            return nullptr;
        }
        name = target.substr(0, lb);
    }
    const qm::Registry::Field* f = session_.world().registry().FindField(name);
    if (!f || !f->objects) {
        error = "no object field '" + name + "'";
        return nullptr;
    }
    auto objs = f->objects();
    if (f->isArray != (idx >= 0)) {
        error = f->isArray ? "'" + name + "' is a list: give an index" : "'" + name + "' is not a list";
        return nullptr;
    }
    size_t i = idx >= 0 ? static_cast<size_t>(idx) : 0;
    // A plain field is read as entry 0 of its list. An index past the end and an empty entry get
    // the same answer.
    if (i >= objs.size() || !objs[i]) {
        error = "'" + target + "' holds no object";
        return nullptr;
    }
    return objs[i];
}

// Asks only that the object is shown, not what lies on top of it. Unlike press, a tap or drag goes
// to the point even if something covers it.
bool ScriptDriver::ResolveTarget(const std::string& target, qm::Vec2& screen, std::string& error) {
    qm::GameObject* g = TargetObject(target, error);
    if (!g) return false;
    if (!Shown(g)) {
        error = "'" + target + "' is not shown";
        return false;
    }
    return ScreenPointOf(g, screen);
}

bool ScriptDriver::Pressable(qm::Button* b, qm::Vec2& at) const {
    qm::GameObject* g = b->gameObject();
    // A walk finds the first button of an object only.
    if (!Shown(g) || !b->interactable || !b->enabled || g->GetComponent<qm::Button>() != b) return false;
    if (!ScreenPointOf(g, at)) return false;
    // The point tested is the one that will be tapped, the middle. A button whose middle is
    // covered does not count, even if its edges are free.
    return qm::Input::PointerTarget(session_.world().input().RaycastUI(at)) == g;  // else covered or collapsed
}

// Taps the control wired to op. any records that such a control exists at all, so the error can
// tell "not wired" from "wired but not usable now".
bool ScriptDriver::Press(const std::string& op, std::string& error) {
    if (op.find('.') == std::string::npos) {
        error = "press needs Class.Operation, got '" + op + "'";
        return false;
    }
    qm::World& world = session_.world();
    qm::Button* found = nullptr;
    qm::Vec2 at;
    bool any = false;
    // The buttons wired to op, from the world's list; a walk in drawing order only picks the first
    // of several that could be pressed.
    int usable = 0;
    for (qm::Button* b : world.buttons()) {
        if (b->operation != op || !InScene(b) || b->gameObject()->GetComponent<qm::Button>() != b) continue;
        any = true;
        qm::Vec2 p;
        if (!Pressable(b, p)) continue;
        ++usable;
        found = b;
        at = p;
    }
    if (usable > 1) {
        // Cleared so that the walk can use it as its stop mark. The walk visits the remaining
        // objects too, and the test on found keeps the first match from being replaced.
        found = nullptr;
        world.ForEach(
            [&](qm::GameObject* g) {
                if (found) return;
                auto* b = g->GetComponent<qm::Button>();
                if (!b || b->operation != op) return;
                qm::Vec2 p;
                if (!Pressable(b, p)) return;
                found = b;
                at = p;
            },
            true);
    }
    if (any && !session_.world().registry().FindOperation(op)) {
        // A tap on that control would do nothing at all.
        error = "a control is wired to " + op + " but no such operation is registered";
        return false;
    }
    if (!found) {
        error = any ? "no control for " + op + " is shown, interactable and uncovered" : "no control is wired to " + op;
        return false;
    }
    TapAt(at);
    return true;
}

bool ScriptDriver::PressLabel(const std::string& name, std::string& error) {
    // "title/label": the control on the pop-up or card whose title (a text key) is given, where two
    // read the same.
    const auto slash = name.rfind('/');
    // The last slash splits, so "a/b/c" means label "c" under title "a/b". "a/" and "/c" are both
    // refused below.
    const std::string label = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::string within = slash == std::string::npos ? "" : name.substr(0, slash);
    if (label.empty() || (slash != std::string::npos && within.empty())) {
        error = "press-label needs a label or title/label, got '" + name + "'";
        return false;
    }
    qm::World& world = session_.world();
    qm::Input& input = world.input();
    std::vector<std::pair<qm::Button*, qm::Vec2>> usable;
    // The one control found: tapped, once its operation is known to be wired.
    const auto pressOnly = [&] {
        // Takes the first entry without looking, so call it only when usable holds exactly one.
        qm::Button* b = usable[0].first;
        if (!world.registry().FindOperation(b->operation)) {
            error = "'" + name + "' is wired to " + b->operation + " but no such operation is registered";
            return false;
        }
        TapAt(usable[0].second);
        return true;
    };
    bool any = false;
    // The one control that reads so, from the world's list of buttons; when there is not exactly
    // one, the walk in drawing order says which there are.
    for (qm::Button* b : world.buttons()) {
        if (b->label != label || !InScene(b) || (!within.empty() && !Within(b->gameObject(), within))) continue;
        qm::Vec2 p;
        if (Pressable(b, p)) usable.emplace_back(b, p);
    }
    if (usable.size() == 1) return pressOnly();
    // The walk below collects the usable controls afresh; without this, those already found would
    // be counted twice.
    usable.clear();
    std::string shown;  // the labels a player could press now, for the error
    world.ForEach(
        [&](qm::GameObject* g) {
            auto* b = g->GetComponent<qm::Button>();
            if (!b) return;
            const bool match = b->label == label && (within.empty() || Within(g, within));
            // Noted before the visibility test, so a hidden control still makes the error say "not
            // shown" rather than that none reads so.
            any = any || match;
            if (!Shown(g) || !b->interactable || !b->enabled) return;
            qm::Vec2 p;
            if (!ScreenPointOf(g, p)) return;
            if (qm::Input::PointerTarget(input.RaycastUI(p)) != g) return;  // covered or collapsed
            // Labels are kept as " Play, Shop," with a space before and a comma after. Searching
            // for the whole " Play," avoids repeats without mistaking a longer label such as
            // "Replay" for it.
            if (match)
                usable.emplace_back(b, p);
            else if (!b->label.empty() && shown.find(" " + b->label + ",") == std::string::npos)
                shown += " " + b->label + ",";
        },
        true);
    if (usable.size() > 1) {
        // Each control is listed as title/label with its operation, or by object name if it has no
        // title. The title form is what this command accepts to tell them apart.
        error = "'" + name + "' is on " + std::to_string(usable.size()) + " controls at once:";
        for (auto& [b, p] : usable) {
            const std::string title = TitleOf(b->gameObject());
            error += " " + (title.empty() ? b->gameObject()->name : title + "/" + label) + " (" + b->operation + ")";
        }
        return false;
    }
    if (usable.empty()) {
        if (!shown.empty()) shown.pop_back();
        error = (any ? "no control reading '" + name + "' is shown, interactable and uncovered"
                     : "no control reads '" + name + "'") +
                (shown.empty() ? std::string(" (none can be pressed now)") : " (now:" + shown + ")");
        return false;
    }
    return pressOnly();
}

// A pointer_ function, when set, takes the event instead of the world's input queue. No frame runs
// here; callers decide when time moves on.
void ScriptDriver::Send(qm::Input::Entry::Kind kind, qm::Vec2 at) {
    if (pointer_) return pointer_(kind, at);
    qm::Input& input = session_.world().input();
    using E = qm::Input::Entry;
    if (kind == E::Press)
        input.QueuePress(at);
    else if (kind == E::Move)
        input.QueueMove(at);
    else
        input.QueueRelease(at);
}

// Press and release fall in separate frames, so every tap moves the game on by two frames, which
// counts in a script that keeps time.
void ScriptDriver::TapAt(qm::Vec2 at) {
    Send(qm::Input::Entry::Press, at);
    Frame();
    Send(qm::Input::Entry::Release, at);
    Frame();
}

bool ScriptDriver::Tap(const std::string& target, std::string& error) {
    qm::Vec2 p;
    if (!ResolveTarget(target, p, error)) return false;
    TapAt(p);
    return true;
}

bool ScriptDriver::DragCmd(const std::string& from, const std::string& to, std::string& error) {
    qm::Vec2 a, b;
    if (!ResolveTarget(from, a, error)) return false;
    // The end point is resolved now, before anything moves.
    if (!ResolveTarget(to, b, error)) return false;
    Stroke(a, b);
    return true;
}

// Takes 14 frames: one for the press, 12 for the moves and one for the release. At i = 12 t is 1,
// so the last move already reaches b before the release there.
void ScriptDriver::Stroke(qm::Vec2 a, qm::Vec2 b) {
    Send(qm::Input::Entry::Press, a);
    Frame();
    const int steps = 12;  // 0.2 s at 60 frames per second
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        Send(qm::Input::Entry::Move, a + (b - a) * t);
        Frame();
    }
    Send(qm::Input::Entry::Release, b);
    Frame();
}

bool ScriptDriver::Swipe(const std::vector<std::string>& args, std::string& error) {
    // Execute has made sure there are exactly four words, which the loop relies on.
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
        const std::string& s = args[i];
        auto r = std::from_chars(s.data(), s.data() + s.size(), v[i]);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v[i]) || v[i] < 0 || v[i] > 1) {
            error = "swipe needs four fractions of the screen from 0 to 1 (x y x y), got '" + s + "'";
            return false;
        }
    }
    const qm::Input& in = session_.world().input();
    // The game's screen sits centred in the window.
    const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
    // In a window 1000 wide with a screen 540 wide, left is 230. A fraction of 0.5 then gives 230
    // + 270 = 500, the middle of the window.
    const float left = (static_cast<float>(in.windowWidth()) - w) / 2,
                top = (static_cast<float>(in.windowHeight()) - h) / 2;
    Stroke({left + v[0] * w, top + v[1] * h}, {left + v[2] * w, top + v[3] * h});
    return true;
}

bool ScriptDriver::Pointer(const std::vector<std::string>& w, std::string& error) {
    float v[2];
    for (size_t i = 0; i < 2; ++i) {
        const std::string& s = w[i + 1];
        auto r = std::from_chars(s.data(), s.data() + s.size(), v[i]);
        // A held pointer may leave the window, but not by more than a window could be wide.
        if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v[i]) || std::fabs(v[i]) > 100000) {
            error = w[0] + " needs a point in pixels (x y, at most 100000 either way), got '" + s + "'";
            return false;
        }
    }
    using E = qm::Input::Entry;
    // Execute passes on only down, move and up, so whatever is not the first two is a release. No
    // frame is run: the script has to add wait or frames for time to pass between events.
    const E::Kind kind = w[0] == "down" ? E::Press : w[0] == "move" ? E::Move : E::Release;
    Send(kind, {v[0], v[1]});
    return true;
}

bool ScriptDriver::Frames(const std::vector<std::string>& w, std::string& error) {
    if (w.size() < 2) {
        error = "'frames' takes one length in seconds for each frame";
        return false;
    }
    // Each word is a length, or LENGTH*N for N frames of that length.
    std::vector<std::pair<float, long>> runs;
    long total = 0;
    for (size_t i = 1; i < w.size(); ++i) {
        float dt = 0;
        long n = 1;
        const std::string& s = w[i];
        const char* end = s.data() + s.size();
        auto r = std::from_chars(s.data(), end, dt);
        bool ok = r.ec == std::errc() && std::isfinite(dt) && dt >= 0 && dt <= 1;
        if (ok && r.ptr != end) {
            // "0.5*3" stops the first parse at '*' and reads 3 as the count. "0.5*" fails because
            // no digits follow, and "0.5s" because its next character is not '*'.
            auto c = r.ptr[0] == '*' ? std::from_chars(r.ptr + 1, end, n)
                                     : std::from_chars_result{r.ptr, std::errc::invalid_argument};
            ok = c.ec == std::errc() && c.ptr == end && n >= 1;
        }
        total += ok ? n : 0;
        if (!ok || total > 86400L * 60) {
            error =
                "frames needs frame lengths from 0 to 1 second, each alone or as LENGTH*N (at most a day of frames), "
                "got '" +
                s + "'";
            return false;
        }
        // Compared exactly, so a rounded length such as 0.0167 is refused when no timedStep_ is
        // set.
        if (!timedStep_ && dt != kFrame) {
            error = "this run steps only frames of 1/60 s, not " + s;
            return false;
        }
        runs.emplace_back(dt, n);
    }
    for (auto [dt, n] : runs)
        for (long i = 0; i < n; ++i) timedStep_ ? timedStep_(dt) : Frame();
    return true;
}

bool ScriptDriver::Key(const std::string& key, std::string& error) {
    if (key != "back" && key != "fullscreen") {
        error = "key takes back or fullscreen, got '" + key + "'";
        return false;
    }
    session_.world().input().NoteKey(key);
    // Full screen is the window's alone; what it does to the screen's size is a line of its own.
    if (key == "back" && session_.engine().backButtonLeaves) session_.world().quitRequested = true;
    return true;
}

bool ScriptDriver::Screen(const std::string& size, std::string& error) {
    int wh[2] = {0, 0};
    const auto x = size.find('x');
    bool ok = x != std::string::npos;
    for (int i = 0; ok && i < 2; ++i) {
        // For "540x960" the x is at 3, so the two parses cover characters 0 to 2 and 4 to 6. Each
        // must use up its whole part, which refuses "1x2x3" and "540x".
        const char* a = size.data() + (i == 0 ? 0 : x + 1);
        const char* b = size.data() + (i == 0 ? x : size.size());
        auto r = std::from_chars(a, b, wh[i]);
        ok = r.ec == std::errc() && r.ptr == b && wh[i] >= 1 && wh[i] <= 16384;
    }
    if (!ok) {
        error = "screen needs a size like 540x960, 1 to 16384 pixels a side, got '" + size + "'";
        return false;
    }
    session_.world().input().SetScreenSize(wh[0], wh[1]);
    return true;
}

bool ScriptDriver::Ad(const std::vector<std::string>& w, std::string& error) {
    const std::string sub = w.size() > 1 ? w[1] : "";
    qm::ads::SimAdNetwork& net = session_.ads();
    if (sub == "fill") {
        const bool oneNetwork = w.size() == 4 && (w[3] == "admob" || w[3] == "pangle");
        if ((w.size() != 3 && !oneNetwork) || (w[2] != "on" && w[2] != "off")) {
            error = "'ad fill' takes on or off, and admob or pangle for one network";
            return false;
        }
        const qm::ads::Fill f = w[2] == "on" ? qm::ads::Fill::Fill : qm::ads::Fill::None;
        if (oneNetwork)
            net.SetFill(w[3] == "admob" ? "AdMob" : "Pangle", f);
        else
            net.SetFill(f);
        return true;
    }
    if ((sub != "watch" && sub != "leave") || w.size() != 2) {
        error = "ad takes watch, leave or fill on|off";
        return false;
    }
    qm::ads::AdView* view = net.showing();
    if (!view) {
        error = "no ad is on screen";
        return false;
    }
    if (sub == "watch") {
        // To its end, and a frame more to be sure the watched report is in.
        const long most = std::lround((view->remaining() + 1.0f) / kFrame);
        // showing() is compared before view is read, so that an ad that went away during a frame
        // is not looked into.
        for (long i = 0; i < most && net.showing() == view && !view->complete(); ++i) Frame();
        if (net.showing() != view) {
            error = "the ad closed by itself";
            return false;
        }
    }
    // Closed the way a player does: a tap on its close button.
    qm::Button* close = view->closeButton.get();
    qm::Vec2 at;
    if (!close || !Shown(close->gameObject()) || !ScreenPointOf(close->gameObject(), at)) {
        error = "the ad shows no close button";
        return false;
    }
    TapAt(at);
    // The tap has run two frames by now, so view may be gone. It is only compared as a pointer,
    // not read.
    if (net.showing() == view) {
        error = "the ad did not close";
        return false;
    }
    return true;
}

// Gathers screen, store, stock, fields, shown objects and ads into one object. The ordered JSON
// type writes the keys in the order they are added here.
std::string ScriptDriver::Dump() {
    using J = nlohmann::ordered_json;
    J d = J::object();
    qm::World& world = session_.world();
    std::string screen = "loading";
    // Without scene 1 and a HomeBtn instance the answer stays "loading". The warehouse is tested
    // before home, so it wins when both are active, and counter is what remains when neither is.
    if (world.activeSceneIndex() == 1 && HomeBtn::Instance) {
        HomeBtn* h = HomeBtn::Instance;
        if (h->warehouse && h->warehouse->activeSelf())
            screen = "warehouse";
        else if (h->home && h->home->activeSelf())
            screen = "home";
        else
            screen = "counter";
    }
    d["screen"] = screen;
    J store = J::object();
    qm::KeyValueStore& kv = session_.store();
    for (const auto& k : kv.Keys()) {
        auto v = kv.Get(k);
        if (!v) continue;
        if (auto* i = std::get_if<int32_t>(&*v))
            store[k] = *i;
        else
            store[k] = std::get<std::string>(*v);
    }
    d["store"] = store;
    d["stock"] = Save::Instance ? J::parse(Save::Instance->gameData.ToJson()) : J::object();
    J fields = J::object();
    J shown = J::array();
    for (auto& [name, f] : session_.world().registry().Fields()) {
        if (f->value) {
            J v = f->value();
            // A field whose value is null at the moment is left out instead of being written as
            // null.
            if (!v.is_null()) fields[name] = v;
        }
        if (f->objects) {
            auto objs = f->objects();
            if (f->isArray) {
                for (size_t i = 0; i < objs.size(); ++i)
                    if (Shown(objs[i])) shown.push_back(name + "[" + std::to_string(i) + "]");
            } else if (!objs.empty() && Shown(objs[0])) {
                shown.push_back(name);
            }
        }
    }
    d["fields"] = fields;
    d["shown"] = shown;
    J ads = J::object();
    JudgeServerConnect* jsc = JudgeServerConnect::_judgeServerConnect;
    // With no JudgeServerConnect the network counts as AdMob, and the purpose below is then read
    // from GoogleAdManager.
    const bool pangle = jsc && jsc->useADType == ADType::Pangle;
    ads["network"] = pangle ? "Pangle" : "Admob";
    ads["loaded"] = AdMiddleware::_adMiddleware ? AdMiddleware::_adMiddleware->AdIsLoaded() : false;
    ads["showing"] = session_.ads().showing() != nullptr;
    // Stays 0 if the manager of the chosen network does not exist.
    int32_t purpose = 0;
    if (pangle && PangolinController::_pangolinController)
        purpose = static_cast<int32_t>(PangolinController::_pangolinController->adType);
    else if (!pangle && GoogleAdManager::_googleAdManager)
        purpose = static_cast<int32_t>(GoogleAdManager::_googleAdManager->adType);
    ads["purpose"] = purpose;
    d["ads"] = ads;
    // The indent of -1 puts everything on one line, so one dump is one line of output. Text that
    // is not valid UTF-8 gets replacement characters; the default handler would throw.
    return d.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
