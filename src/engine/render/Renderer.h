#pragma once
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

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
