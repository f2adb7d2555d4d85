#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetFieldError.h"

// Field helpers for typed records read by Assets::Load<T>. The recommended pattern for a record
// whose fields are optional with defaults:
//
//     struct SpawnRule {
//         int count = 3;
//         std::string kind = "basic";
//         std::vector<int> columns;
//     };
//     inline void from_json(const nlohmann::json& j, SpawnRule& r) {
//         engine::Field(j, "count", r.count);      // absent: keeps 3
//         engine::Field(j, "kind", r.kind);
//         engine::Field(j, "columns", r.columns);  // a bad element reports /columns/<index>
//     }
//
// A present value of the wrong type throws AssetFieldError with the JSON pointer of that value
// (nested records built the same way yield "/outer/inner"); Load catches it, logs the file and
// the pointer and returns nullopt. Use RequiredField for keys that must be there.
//
// Numbers and flags are read strictly: an integer field takes only a whole number its type can
// hold (20.9, true and 4294967316 for an int are errors, never truncated or wrapped), a bool field
// only true or false, a floating-point field only a number.
namespace engine {
namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

[[nodiscard]] inline AssetFieldError Expected(const char* what, const nlohmann::json& value) {
    const std::string shown = value.is_primitive() ? value.dump() : std::string(value.type_name());
    return AssetFieldError("", std::string("expected ") + what + ", got " + shown);
}

template <class I>
void ReadInteger(const nlohmann::json& value, I& out) {
    if (!value.is_number_integer()) throw Expected("a whole number", value);
    using Limits = std::numeric_limits<I>;
    const auto max = static_cast<std::uint64_t>(Limits::max());
    bool fits = false;
    if (value.is_number_unsigned()) {
        fits = value.get<std::uint64_t>() <= max;
    } else if (const auto v = value.get<std::int64_t>(); v < 0) {
        fits = std::is_signed_v<I> && v >= static_cast<std::int64_t>(Limits::min());
    } else {
        fits = static_cast<std::uint64_t>(v) <= max;
    }
    if (!fits)
        throw AssetFieldError("", "value " + value.dump() + " out of range " + std::to_string(Limits::min()) +
                                      " to " + std::to_string(Limits::max()));
    out = value.is_number_unsigned() ? static_cast<I>(value.get<std::uint64_t>())
                                     : static_cast<I>(value.get<std::int64_t>());
}

template <class V>
void ReadValue(const nlohmann::json& value, V& out) {
    if constexpr (IsVector<V>::value && !std::is_same_v<V, std::vector<bool>>) {
        if (!value.is_array()) {
            throw AssetFieldError("", std::string("expected an array, got ") + value.type_name());
        }
        V items(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                ReadValue(value[i], items[i]);
            } catch (const AssetFieldError& e) {
                throw e.Within(std::to_string(i));
            }
        }
        out = std::move(items);
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!value.is_boolean()) throw Expected("true or false", value);
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<V>) {
        ReadInteger(value, out);
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!value.is_number()) throw Expected("a number", value);
        const double number = value.get<double>();
        if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<V>::max())))
            throw AssetFieldError("", "value " + value.dump() + " out of range");
        out = static_cast<V>(number);
    } else {
        try {
            value.get_to(out);
        } catch (const AssetFieldError&) {
            throw;
        } catch (const nlohmann::json::exception& e) {
            throw AssetFieldError("", AssetFieldError::StripJsonPrefix(e.what()));
        }
    }
}

inline void RequireObject(const nlohmann::json& j) {
    if (!j.is_object()) throw AssetFieldError("", std::string("expected an object, got ") + j.type_name());
}

}  // namespace detail

// Reads j[key] into out; an absent or null key keeps out as it is.
template <class V>
void Field(const nlohmann::json& j, const char* key, V& out) {
    detail::RequireObject(j);
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        detail::ReadValue(*it, out);
    } catch (const AssetFieldError& e) {
        throw e.Within(key);
    }
}

// Reads j[key] into out; an absent key is an error naming it.
template <class V>
void RequiredField(const nlohmann::json& j, const char* key, V& out) {
    detail::RequireObject(j);
    if (!j.contains(key)) throw AssetFieldError("", "missing").Within(key);
    Field(j, key, out);
}

}  // namespace engine
