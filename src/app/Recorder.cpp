#include "app/Recorder.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/Log.h"

namespace {
// The shortest text that reads back as the same float, so the replay steps and points exactly alike.
template <class T>
std::string Exact(T v) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
// A line of quiet frames holds at most this many lengths, so a recording stays readable.
constexpr int kLengthsPerLine = 30;
}  // namespace

std::unique_ptr<Recorder> Recorder::Open(const std::string& path, const std::string& options, std::string* err) {
    std::unique_ptr<Recorder> r(new Recorder());
    r->path_ = path;
    r->file_ = std::fopen(path.c_str(), "w");
    if (!r->file_) {
        if (err) *err = "the recording " + path + " cannot be written: " + std::strerror(errno) + ".";
        return nullptr;
    }
    r->Write(std::string(kHeader) + " " + options);
    return r;
}

Recorder::~Recorder() {
    EndFrames();
    if (file_ && std::fclose(file_) != 0 && !failed_) qm::Log::Error("Recorder: cannot finish " + path_);
}

void Recorder::Write(const std::string& line) {
    if (!file_ || failed_) return;
    // Flushed line by line: a game that is killed leaves its recording up to its last frame.
    if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
        failed_ = true;
        qm::Log::Error("Recorder: cannot write " + path_ + ": " + std::strerror(errno));
    }
}

void Recorder::EndRepeat() {
    if (repeat_ == 0) return;
    frames_ += (inLine_ == 0 ? "frames " : " ") + Exact(repeatDt_) + (repeat_ > 1 ? "*" + std::to_string(repeat_) : "");
    repeat_ = 0;
    if (++inLine_ == kLengthsPerLine) {
        Write(frames_);
        frames_.clear();
        inLine_ = 0;
    }
}

void Recorder::EndFrames() {
    EndRepeat();
    if (inLine_ == 0) return;
    Write(frames_);
    frames_.clear();
    inLine_ = 0;
}

void Recorder::Note(const qm::Input::Entry& e) {
    EndFrames();
    using E = qm::Input::Entry;
    switch (e.kind) {
        case E::Press: Write("down " + Exact(e.pos.x) + " " + Exact(e.pos.y)); break;
        case E::Move: Write("move " + Exact(e.pos.x) + " " + Exact(e.pos.y)); break;
        case E::Release: Write("up " + Exact(e.pos.x) + " " + Exact(e.pos.y)); break;
        case E::Key: Write("key " + e.key); break;
        case E::Screen: Write("screen " + std::to_string(e.width) + "x" + std::to_string(e.height)); break;
    }
}

void Recorder::Frame(float dt) {
    // Frames of one length in a row (a fixed step, a steady display) are written once with their count.
    if (repeat_ > 0 && dt != repeatDt_) EndRepeat();
    repeatDt_ = dt;
    ++repeat_;
}

void Recorder::Rest(double seconds) {
    EndFrames();
    Write("rest " + Exact(seconds));
}
