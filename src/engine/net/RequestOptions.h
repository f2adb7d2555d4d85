#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct RequestOptions {
    // Whole transfer, connection included.
    std::chrono::milliseconds timeout{10'000};
    std::chrono::milliseconds connectTimeout{5'000};
    std::size_t maxResponseBytes = 1024 * 1024;
    // Complete header lines, e.g. "Authorization: Bearer abc".
    std::vector<std::string> headers;
};

}  // namespace engine
