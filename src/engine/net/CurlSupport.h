#pragma once
#include <cstddef>
#include <optional>
#include <string>

// Helpers shared by Net and NetTransfer; only their .cpp files include curl.h.
namespace engine::curl_support {

// curl_global_init, once per process, thread-safe. False when libcurl could not start.
[[nodiscard]] bool EnsureGlobalInit();

// The lower-case scheme of an absolute http, https or file URL; otherwise the reason it is refused.
struct UrlCheck {
    std::string scheme;
    std::string problem;
};
[[nodiscard]] UrlCheck CheckUrl(const std::string& url);

// A short human-readable reason for a failed transfer.
[[nodiscard]] std::string DescribeFailure(int curlCode, const std::string& detail, bool tooLarge,
                                          std::size_t limit);

}  // namespace engine::curl_support
