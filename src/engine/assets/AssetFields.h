#pragma once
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
namespace engine {
namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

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
