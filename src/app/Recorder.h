#pragma once
// Writes a played game as a headless script: a header with what the replay must start from (seed,
// clock, language, screen, ads), then every input as it entered and every frame's length, so that
// `--headless --script FILE` plays the same frames to the same saves.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Input.h"

class Recorder {
public:
    // The first word of a recording; what follows it on that line are the game's options.
    static constexpr const char* kHeader = "#quillmart-record";

    // nullptr with *err when the file cannot be written.
    static std::unique_ptr<Recorder> Open(const std::string& path, const std::string& options, std::string* err);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void Note(const qm::Input::Entry& e);
    // The frame the inputs noted so far are dispatched in, dt seconds long.
    void Frame(float dt);
    // Time that passed between frames while the window slept.
    void Rest(double seconds);

private:
    Recorder() = default;
    void Write(const std::string& line);
    void EndFrames();

    std::FILE* file_ = nullptr;
    std::string path_;
    void EndRepeat();

    std::string frames_;  // the open line of frame lengths
    int inLine_ = 0;      // lengths on it
    float repeatDt_ = 0;  // the last length, not yet written, and how many frames in a row had it
    int repeat_ = 0;
    bool failed_ = false;
};
