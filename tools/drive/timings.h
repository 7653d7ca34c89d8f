// A series of frame times, in milliseconds.
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

#include "drive/answer.h"

namespace Drevolt {

/// `mean`, `p99` and `max`.
inline Answer Summarize(std::vector<float> times) {
    if (times.empty())
        times.push_back(0);
    std::ranges::sort(times);
    return Answer()
        .Add("mean", std::accumulate(times.begin(), times.end(), 0.0) / double(times.size()))
        .Add("p99", times[(times.size() - 1) * 99 / 100])
        .Add("max", times.back());
}

} // namespace Drevolt
