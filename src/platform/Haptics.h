#pragma once

namespace qm {

// A short selection tick; silent where the device has no vibration.
class Haptics {
public:
    virtual ~Haptics() = default;
    void SetEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    void Selection() {
        if (!enabled_) return;
        ++ticks_;
        Play();
    }
    int ticks() const { return ticks_; }

protected:
    virtual void Play() {}

private:
    bool enabled_ = true;
    int ticks_ = 0;
};

}  // namespace qm
