#pragma once
// The identity of a rendered text block (its string and style), for caches keyed by it; lookups
// take a string_view so a hit allocates nothing.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/TextStyle.h"

namespace qm {

struct TextKey {
    std::string text;
    TextStyle style;
};

struct TextKeyRef {
    std::string_view text;
    const TextStyle& style;
};

struct TextKeyHash {
    using is_transparent = void;
    size_t operator()(const TextKey& k) const { return Hash(k.text, k.style); }
    size_t operator()(const TextKeyRef& k) const { return Hash(k.text, k.style); }
    static size_t Hash(std::string_view text, const TextStyle& style);
};

struct TextKeyEq {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return a.text == b.text && a.style == b.style;
    }
};

}  // namespace qm
