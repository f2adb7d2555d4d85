/*
 * Keeps a list of layer names and numbers, searched from the front. Add renumbers a known name in
 * place, so names stay unique, while several names may share a number.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

SortingLayers::SortingLayers()
    : layers_{{"Background", kBackground},
              {"Default", kDefault},
              {"Foreground", kForeground},
              {"Effects", kEffects},
              {"UI", kUi}} {}

void SortingLayers::Add(std::string name, int value) {
    auto it = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.name == name; });
    if (it != layers_.end()) {
        it->value = value;
        return;
    }
    layers_.push_back({std::move(name), value});
}

std::optional<int> SortingLayers::ValueOf(std::string_view name) const {
    for (const Layer& l : layers_)
        if (l.name == name) return l.value;
    return std::nullopt;
}

// The view points into layers_, so use it before the next Add.
std::string_view SortingLayers::NameOf(int value) const {
    for (const Layer& l : layers_)
        if (l.value == value) return l.name;
    return {};
}

}  // namespace engine
