#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The stored type of a preference; the numbers are what the database keeps.
enum class PrefType : std::int32_t { Int = 1, Float = 2, String = 3 };

// The alternatives are in PrefType order (Int, Float, String).
using PrefValue = std::variant<std::int32_t, float, std::string>;

[[nodiscard]] constexpr PrefType TypeOf(const PrefValue& value) {
    return static_cast<PrefType>(static_cast<std::int32_t>(value.index()) + 1);
}

// "int", "float" or "string".
[[nodiscard]] constexpr std::string_view TypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "unknown";
}

struct PrefEntry {
    std::string key;
    PrefValue value;

    [[nodiscard]] PrefType Type() const { return TypeOf(value); }
};

using PrefMap = std::map<std::string, PrefValue, std::less<>>;
// A change waiting for Save(): the new value, or nullopt when the key is deleted.
using PrefChanges = std::map<std::string, std::optional<PrefValue>, std::less<>>;
// Stored rows whose value cannot be read as their type: key -> what is wrong with it.
using PrefProblems = std::map<std::string, std::string, std::less<>>;

// Everything a store file holds.
struct StoredPrefs {
    PrefMap values;
    PrefProblems unreadable;
};

}  // namespace engine
