#pragma once
// How the figures of what a player does are reported: several runs, their median and spread (the
// slowest and the quickest run, the relative deviation), the target beside them. Frames are timed by
// the CPU time of the game's thread, so that other work on a shared machine does not count; the wall
// time of the same frames is a counter beside it.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

namespace bench {

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kRuns = 7;

inline benchmark::internal::Benchmark* Figure(benchmark::internal::Benchmark* b) {
    return b->Repetitions(kRuns)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

}  // namespace bench
