#pragma once
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/ui/UiFrame.h"

namespace engine {

class GameObject;
class UiGraphic;

// One widget as a canvas sees it this frame: where it lies and what the groups above it say.
struct UiNode {
    UiGraphic* graphic = nullptr;
    UiFrame frame;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The root of a UI tree, drawn over the world in screen space. Its rect is the visible canvas
// (Graphics::CanvasRect, the 540 × 960 reference scaled to fit the window); the canvas object's own
// transform is ignored. A child with a canvas of its own is drawn by that canvas instead.
// Canvases sort among renderers by layer ("UI" by default) and order like any renderer.
class UiCanvas : public Renderer {
public:
    UiCanvas() { sortingLayer = SortingLayers::kUi; }

    void Draw(DrawList& list, const Graphics& graphics) override;
    void OnEnable() override;
    void OnDisable() override;

    // Every enabled graphic on an active object of this canvas, in drawing order.
    void Collect(const Graphics& graphics, std::vector<UiNode>& out) const;
    [[nodiscard]] static UiFrame RootFrame(const Graphics& graphics);

private:
    std::vector<UiNode> nodes_;
};

// The frame of an object under a canvas (the nearest one above it); empty when there is none.
[[nodiscard]] std::optional<UiFrame> FindUiFrame(const GameObject& object);
// The canvas an object belongs to, or null.
[[nodiscard]] UiCanvas* FindUiCanvas(const GameObject& object);

}  // namespace engine
