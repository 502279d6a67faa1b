#pragma once
// A reference that reads as empty once its object is gone, so nothing kept across frames can dangle.
#include <cassert>
#include <memory>
#include <type_traits>

namespace qm {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& s) : w_(s), p_(s.get()) {}
    Ref(std::weak_ptr<T> w) : w_(std::move(w)), p_(w_.lock().get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : w_(o.weak()), p_(o.p_) {}

    // Objects are only released at the end of a frame, outside game code, so a raw pointer obtained
    // here stays valid for the rest of the current call. Refs live on the game's thread: whether the
    // object is still there is read, not locked (a lock is an atomic write, and per-frame code reads
    // thousands of refs).
    T* get() const { return w_.expired() ? nullptr : p_; }
    T* operator->() const {
        T* p = get();
        assert(p && "empty Ref dereferenced");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return !w_.expired(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    const std::weak_ptr<T>& weak() const { return w_; }
    void reset() {
        w_.reset();
        p_ = nullptr;
    }

private:
    template <class>
    friend class Ref;
    std::weak_ptr<T> w_;
    T* p_ = nullptr;  // what w_ points to, read only while it lives
};

}  // namespace qm
