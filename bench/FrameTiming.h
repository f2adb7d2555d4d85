#pragma once
#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

// CPU time of the calling thread: what a frame costs this thread, whatever else the machine runs.
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The value at fraction p (0 … 1) of the sorted values; 0 for none.
inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// How many of the values exceed `limit`.
inline double CountOver(const std::vector<double>& values, double limit) {
    return static_cast<double>(
        std::count_if(values.begin(), values.end(), [limit](double v) { return v > limit; }));
}

}  // namespace bench
