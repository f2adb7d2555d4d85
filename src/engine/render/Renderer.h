#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

class Graphics;

// A component that draws. Enabled renderers on active objects are drawn each frame, sorted by
// sortingLayer, then sortingOrder, then the order in which they were enabled.
class Renderer : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    virtual void Draw(DrawList& list, const Graphics& graphics) = 0;

    // The name of sortingLayer in the engine's SortingLayers; empty when no layer has that number.
    [[nodiscard]] std::string_view sortingLayerName() const;
    // Sets sortingLayer by name; an unknown name logs and leaves the layer as it was.
    void sortingLayerName(std::string_view name);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
