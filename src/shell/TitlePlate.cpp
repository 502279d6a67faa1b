/*
 * Each frame takes the ink from the title's first non-empty line, or the text's own colour if
 * there is none, and recolours the plate when the better contrasting choice differs.
 */
#include "shell/TitlePlate.h"

#include <algorithm>
#include <cmath>

#include "platform/RichText.h"

namespace {

double Luminance(qm::Color c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// Runs from 1 for equal luminances to 21 for black against white, 1.05 / 0.05; argument order
// doesn't matter.
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace

qm::Color TitlePlate::For(qm::Color ink, qm::Color light, qm::Color dark) {
    const double l = Luminance(ink);
    // A tie goes to light.
    return Contrast(l, Luminance(light)) >= Contrast(l, Luminance(dark)) ? light : dark;
}

void TitlePlate::Update() {
    auto* plate = gameObject()->GetComponent<qm::Image>();
    qm::Text* t = title.get();
    if (!plate || !t) return;
    // The name's own colour: the first coloured run of its text.
    qm::Color ink = t->color;
    for (const qm::RichLine& line : qm::RichText::Parse(t->text, t->color))
        if (!line.runs.empty()) {
            ink = line.runs.front().color;
            break;
        }
    const qm::Color want = For(ink, light, dark);
    // Alpha is not compared but carried over, so a fade on the plate survives.
    if (plate->color.r != want.r || plate->color.g != want.g || plate->color.b != want.b)
        plate->color = {want.r, want.g, want.b, plate->color.a};
}
