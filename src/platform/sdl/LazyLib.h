#pragma once
// A shared library opened on first use rather than at start-up: SDL_mixer and SDL_image bring in
// some forty libraries between them (codecs, synthesizers, sound servers), which every start would
// otherwise map and link whether or not it plays a sound or writes a picture.
#include <SDL.h>

#include <string>

namespace qm {

class LazyLib {
public:
    explicit LazyLib(const char* soname) : soname_(soname) {}
    LazyLib(const LazyLib&) = delete;
    LazyLib& operator=(const LazyLib&) = delete;
    // The address of `symbol` as type Fn, or nullptr (the library or the symbol is missing; see error()).
    template <class Fn>
    Fn Get(const char* symbol) {
        if (!tried_) {
            tried_ = true;
            handle_ = SDL_LoadObject(soname_);
            if (!handle_) error_ = std::string("cannot open ") + soname_ + ": " + SDL_GetError();
        }
        if (!handle_) return nullptr;
        void* f = SDL_LoadFunction(handle_, symbol);
        if (!f) error_ = std::string(soname_) + " has no " + symbol;
        return reinterpret_cast<Fn>(f);
    }
    const std::string& error() const { return error_; }

private:
    const char* soname_;
    void* handle_ = nullptr;  // kept open for the process's life: what it made may be in use at exit
    bool tried_ = false;
    std::string error_;
};

}  // namespace qm
