#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// The names of an enumeration whose values run 0, 1, 2, ... in the order of the names: a value's
// name and a name's value, as code and data files write them.
template <typename E, std::size_t N>
class EnumTable {
public:
    constexpr explicit EnumTable(const std::array<std::string_view, N>& names) : names_(names) {}

    // The enumerator's name ("?" for a value outside the list).
    [[nodiscard]] constexpr std::string_view Name(E value) const {
        const auto i = static_cast<std::size_t>(value);
        return i < N ? names_[i] : std::string_view{"?"};
    }

    // The enumerator with this exact name, if there is one.
    [[nodiscard]] constexpr std::optional<E> Parse(std::string_view text) const {
        for (std::size_t i = 0; i < N; ++i)
            if (names_[i] == text) return static_cast<E>(i);
        return std::nullopt;
    }

    // The enumerator numbered `number`, if the list reaches it.
    [[nodiscard]] constexpr std::optional<E> FromNumber(long long number) const {
        if (number < 0 || number >= static_cast<long long>(N)) return std::nullopt;
        return static_cast<E>(number);
    }

    [[nodiscard]] static constexpr std::size_t size() { return N; }

private:
    std::array<std::string_view, N> names_;
};

// The table of `E` from its names in order: `MakeEnumTable<Colour>("Red", "Green")`.
template <typename E, typename... Names>
[[nodiscard]] constexpr EnumTable<E, sizeof...(Names)> MakeEnumTable(Names... names) {
    return EnumTable<E, sizeof...(Names)>({std::string_view{names}...});
}

}  // namespace engine
