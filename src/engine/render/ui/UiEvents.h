#pragma once
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/render/ui/UiCanvas.h"

namespace engine {

class Engine;
class Graphics;
class Input;
class UiSelectable;

// Routes the pointer to the UI once a frame, before any Update: the topmost widget under the
// pointer (the last one drawn) takes it, and the nearest enabled selectable on it or above it gets
// the press. A click happens when the pointer is released over the same selectable it went down on,
// and only if that selectable is still interactable then.
class UiEvents {
public:
    // The first canvas also installs the per-frame routing in its engine.
    void AddCanvas(UiCanvas* canvas, Engine& engine);
    void RemoveCanvas(UiCanvas* canvas);

    void Process(const Input& input, const Graphics& graphics);

    // Whether a widget lies under the pointer (as of this frame's routing).
    [[nodiscard]] bool pointerOverUi() const { return overUi_; }
    // Whether the current (or just released) press went down on a widget; the world should then
    // leave it alone.
    [[nodiscard]] bool pressOnUi() const { return pressOnUi_; }
    [[nodiscard]] UiSelectable* pressed() const { return pressed_.get(); }
    [[nodiscard]] UiSelectable* hovered() const { return hovered_.get(); }
    // The topmost widget that takes the pointer at a canvas point, from this frame's routing.
    [[nodiscard]] UiGraphic* GraphicAt(Vector2 canvasPoint) const { return HitAt(canvasPoint).graphic; }

private:
    struct Hit {
        UiGraphic* graphic = nullptr;
        UiSelectable* selectable = nullptr;
        bool interactable = false;
    };

    void CollectNodes(const Graphics& graphics);
    [[nodiscard]] Hit HitAt(Vector2 canvasPoint) const;
    void SetHovered(UiSelectable* selectable);
    void Release(UiSelectable& selectable, const Hit& here, Vector2 at);

    std::vector<UiCanvas*> canvases_;  // in the order they were enabled
    std::vector<UiNode> nodes_;
    Handle<UiSelectable> pressed_, hovered_;
    bool hookInstalled_ = false;
    bool overUi_ = false;
    bool pressOnUi_ = false;
};

}  // namespace engine
