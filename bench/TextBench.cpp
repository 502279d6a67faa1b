// Text drawing cost: a block the cache already holds against one it has to draw.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sdl/TextRenderer.h"

namespace {

qm::TextRenderer& Renderer() {
    static qm::TextRenderer renderer;
    return renderer;
}

qm::TextStyle BubbleStyle() {
    qm::TextStyle style;
    style.pixelSize = 44;
    style.align = qm::TextStyle::Align::Center;
    style.wrapWidth = 520;
    return style;
}

const std::string kBubble = "I want to buy<color=#FF544A> Mobile phone</color>\r\n$1,250";

// A frame whose texts did not change: every call must be a cache hit.
void BM_RenderCached(benchmark::State& state) {
    auto& r = Renderer();
    const auto style = BubbleStyle();
    r.Render(kBubble, style);
    r.ResetStats();
    for (auto _ : state) benchmark::DoNotOptimize(r.Render(kBubble, style).surface.get());
    const auto stats = r.Stats();
    state.counters["renders"] = static_cast<double>(stats.renders);
    if (stats.renders != 0) state.SkipWithError("a cached text was drawn again");
}
BENCHMARK(BM_RenderCached);

// A text seen for the first time, per language.
void BM_RenderUncached(benchmark::State& state) {
    static const std::string kTexts[] = {
        kBubble,
        "我想买<color=#FF544A>手机</color>\r\n$1,250",
        "أريد شراء<color=#FF544A> هاتف</color>\r\nالتعويض 30 دولار",
    };
    auto& r = Renderer();
    const auto style = BubbleStyle();
    const std::string& text = kTexts[state.range(0)];
    for (auto _ : state) {
        r.Clear();
        benchmark::DoNotOptimize(r.Render(text, style).surface.get());
    }
}
BENCHMARK(BM_RenderUncached)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"lang"});

}  // namespace
