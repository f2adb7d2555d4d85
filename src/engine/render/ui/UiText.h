#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/render/ui/UiGraphic.h"

namespace engine {

enum class UiVerticalAlign : std::int32_t { Top = 0, Middle = 1, Bottom = 2 };

// Text laid out in the widget's rect: wrapped to its width (unless wrap is off), aligned
// horizontally by align and vertically by verticalAlign. It does not take the pointer by default,
// so a label never hides the button under it.
class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    std::string text;
    float fontSize = 28;  // canvas units
    bool bold = false;
    TextAlign align = TextAlign::Center;
    UiVerticalAlign verticalAlign = UiVerticalAlign::Middle;
    bool wrap = true;
    // Shrinks the font (down to half) until the lines fit the rect's height.
    bool shrinkToFit = false;
    float lineSpacing = 1.2f;
    Color outlineColor = Color::Clear();
    Color shadowColor = Color::Clear();

    void DrawUi(UiDrawContext& context, const UiFrame& frame) override;

    // The lines as last drawn (after wrapping).
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

private:
    void Layout(const UiDrawContext& context, float sizePx, float widthPx);

    std::vector<std::string> lines_;
    std::string laidOutText_;
    float laidOutSize_ = -1, laidOutWidth_ = -1;
    bool laidOutBold_ = false, laidOutWrap_ = false;
};

}  // namespace engine
