#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The text as an absolute URI: a scheme of letters, digits, '+', '-' or '.', then the rest with
// every byte that may not stand in a URI percent-encoded (spaces, quotes, control characters,
// bytes of non-ASCII letters); reserved characters and existing escapes stay as they are.
// Empty without a scheme.
[[nodiscard]] std::optional<std::string> AbsoluteUri(std::string_view text);

}  // namespace engine
