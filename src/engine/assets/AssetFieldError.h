#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Thrown by the field helpers while a typed record is read; Assets::Load catches it and logs the
// file and the JSON pointer of the bad value.
class AssetFieldError : public std::runtime_error {
public:
    AssetFieldError(std::string pointer, std::string reason)
        : std::runtime_error(pointer.empty() ? reason : pointer + ": " + reason),
          pointer_(std::move(pointer)),
          reason_(std::move(reason)) {}

    // The same error one level up: `segment` (a key or an index) goes in front of the pointer.
    [[nodiscard]] AssetFieldError Within(std::string_view segment) const {
        return AssetFieldError("/" + EscapeSegment(segment) + pointer_, reason_);
    }

    [[nodiscard]] const std::string& pointer() const { return pointer_; }
    [[nodiscard]] const std::string& reason() const { return reason_; }

    // "[json.exception.type_error.302] type must be number" reads as "type must be number".
    [[nodiscard]] static std::string StripJsonPrefix(std::string_view message) {
        if (!message.starts_with("[json.exception.")) return std::string(message);
        const auto end = message.find("] ");
        return std::string(end == std::string_view::npos ? message : message.substr(end + 2));
    }

private:
    [[nodiscard]] static std::string EscapeSegment(std::string_view segment) {
        std::string out;
        for (char c : segment) {
            if (c == '~') {
                out += "~0";
            } else if (c == '/') {
                out += "~1";
            } else {
                out += c;
            }
        }
        return out;
    }

    std::string pointer_;
    std::string reason_;
};

}  // namespace engine
