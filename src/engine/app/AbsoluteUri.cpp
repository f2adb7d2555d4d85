/*
 * Splits the text at its first colon, checks and lower-cases the scheme before it, then rebuilds
 * the rest byte by byte, with Kept deciding which bytes pass and which are escaped.
 */
#include "engine/app/AbsoluteUri.h"

#include <cctype>

namespace engine {
namespace {

bool Kept(unsigned char c) {
    if (std::isalnum(c)) return true;
    // Unreserved and reserved characters of a URI, and '%' of an escape already made.
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
    return kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> AbsoluteUri(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    for (char c : text.substr(0, colon)) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri;
    for (char c : text.substr(0, colon))
        uri += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The rest starts at the colon itself, which Kept lets through, so the separator needs no step
    // of its own.
    for (char c : text.substr(colon)) {
        const auto u = static_cast<unsigned char>(c);
        if (Kept(u)) {
            uri += c;
        } else {
            // High half first: a space (0x20) becomes %20, and a two-byte UTF-8 letter such as C3
            // A9 becomes %C3%A9.
            uri += '%';
            uri += kHex[u >> 4];
            uri += kHex[u & 15];
        }
    }
    return uri;
}

}  // namespace engine
