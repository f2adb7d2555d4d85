/*
 * Turns a JSON object into the pattern grids of one special kind. from_json reads the kind through
 * ReadItemType, then the optional priority and the required rows, which Matrix::FromRows checks
 * and trims. Malformed input throws an AssetFieldError whose path is built from the inside out as
 * it passes each level.
 */
#include "zestora/system/combiner/ItemCombineBehaviour.h"

#include <string>

#include "engine/assets/AssetFields.h"

namespace Zestora::Scripts::System::Combiner {

namespace {

// Accepts a name or an integer. Errors start with an empty path because the field is known only to
// the caller, which adds it.
Items::ItemsTypes ReadItemType(const nlohmann::json& value) {
    if (value.is_string()) {
        if (auto parsed = Items::ParseItemsTypes(value.get<std::string>())) return *parsed;
        throw engine::AssetFieldError("", "unknown kind \"" + value.get<std::string>() + "\"");
    }
    if (value.is_number_integer()) {
        const auto n = value.get<long long>();
        if (auto kind = Items::kItemsTypesNames.FromNumber(n)) return *kind;
        throw engine::AssetFieldError("", "kind number " + std::to_string(n) + " out of range");
    }
    throw engine::AssetFieldError("", std::string("expected a kind name, got ") + value.type_name());
}

}  // namespace

// A grid of only '.' cells parses without error, so this is where such a pattern is told apart.
bool ItemCombineBehaviour::IsUsable() const {
    if (matrix.empty()) return false;
    for (const Matrix& grid : matrix)
        if (grid.IsEmpty()) return false;
    return true;
}

void from_json(const nlohmann::json& j, ItemCombineBehaviour& behaviour) {
    if (!j.is_object())
        throw engine::AssetFieldError("", std::string("expected an object, got ") + j.type_name());
    const auto type = j.find("itemType");
    if (type == j.end()) throw engine::AssetFieldError("", "missing").Within("itemType");
    try {
        behaviour.itemType = ReadItemType(*type);
    } catch (const engine::AssetFieldError& e) {
        throw e.Within("itemType");
    }
    engine::Field(j, "priority", behaviour.priority);
    std::vector<std::vector<std::string>> grids;
    engine::RequiredField(j, "matrix", grids);
    // Grids from an earlier read are dropped, so reading into the same object replaces them.
    behaviour.matrix.clear();
    for (std::size_t i = 0; i < grids.size(); ++i) {
        auto grid = Matrix::FromRows(grids[i]);
        if (!grid) {
            throw engine::AssetFieldError("", "expected five rows of five 'X' or '.' cells")
                .Within(std::to_string(i))
                .Within("matrix");
        }
        behaviour.matrix.push_back(*grid);
    }
}

}  // namespace Zestora::Scripts::System::Combiner
