#pragma once
#include <string>

#include "platform/UIElement.h"

namespace qm {

// A UI text; supports <color=#RRGGBB> spans and CR LF line breaks when drawn.
class Text : public ComponentOf<Text, UIElement> {
public:
    Text() { raycastTarget = false; }
    enum class Align { Left, Center, Right };
    std::string text;
    int fontSize = 48;
    bool bold = false;
    Align align = Align::Center;
    bool wrap = true;
};

}  // namespace qm
