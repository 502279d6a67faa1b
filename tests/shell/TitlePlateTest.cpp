// Every item name, in the colour the catalogue gives it, reads at 4.5:1 or better on the plate
// chosen for it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/CatalogueTables.h"
#include "shell/TitlePlate.h"

namespace {

double Luminance(qm::Color c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

TEST(TitlePlate, EveryItemColourReadsOnItsPlate) {
    const TitlePlate defaults;
    for (int i = 0; i < Catalogue::kItemCount; ++i) {
        const unsigned long hex = std::stoul(Catalogue::kColor[static_cast<size_t>(i)], nullptr, 16);
        const qm::Color ink{static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
                            static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f, 1};
        const double a = Luminance(ink), b = Luminance(TitlePlate::For(ink, defaults.light, defaults.dark));
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5)
            << "item " << i << " #" << Catalogue::kColor[static_cast<size_t>(i)];
    }
}

}  // namespace
