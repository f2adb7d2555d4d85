#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/ui/UiFrame.h"

namespace engine {

class Graphics;

// What a canvas hands a widget to draw with: the list (already in screen space) and the mapping of
// canvas units to pixels.
struct UiDrawContext {
    DrawList& list;
    const Graphics& graphics;
    float alpha = 1;  // of the groups above

    [[nodiscard]] Vector2 ToScreen(Vector2 canvas) const;
    [[nodiscard]] float PixelsPerUnit() const;
};

// A widget that draws inside its rect on a canvas. Canvases draw their graphics parent first, then
// children in sibling order, so a later sibling covers an earlier one and is the one the pointer hits.
class UiGraphic : public Component {
public:
    Color color = Color::White();
    // Multiplies color; buttons and toggles set it for their pressed and hover looks.
    Color tint = Color::White();
    // Whether the pointer hits this widget (and is stopped by it).
    bool raycastTarget = true;

    virtual void DrawUi(UiDrawContext& context, const UiFrame& frame) = 0;

protected:
    [[nodiscard]] Color DrawColor(const UiDrawContext& context, Color base) const;
    [[nodiscard]] Color DrawColor(const UiDrawContext& context) const { return DrawColor(context, color); }
};

}  // namespace engine
