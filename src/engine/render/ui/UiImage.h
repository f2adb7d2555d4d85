#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ui/UiGraphic.h"

namespace engine {

enum class UiShape : std::int32_t { Rect = 0, Ellipse = 1, Ring = 2, Polygon = 3 };
enum class UiFillMethod : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

// A coloured shape filling the widget's rect, or a picture when `image` or `texture` is set.
// Fill methods draw only part of it: Horizontal from the left, Vertical from the bottom, Radial
// as a clock hand sweeping from the top (clockwise unless fillClockwise is off).
class UiImage : public UiGraphic {
public:
    UiShape shape = UiShape::Rect;
    float cornerRadius = 0;       // rect, canvas units
    float ringThickness = 8;      // ring, canvas units
    std::vector<Vector2> points;  // polygon: fractions of the rect about its centre (-0.5 .. 0.5)
    std::string image;            // picture file, relative paths from the assets folder
    int texture = 0;              // a back-end texture, used when image is empty
    bool preserveAspect = false;  // a picture keeps its proportions inside the rect
    Color outlineColor = Color::Clear();
    float outlineThickness = 0;
    Color shadowColor = Color::Clear();
    Vector2 shadowOffset{0, -6};  // canvas units
    UiFillMethod fillMethod = UiFillMethod::None;
    float fillAmount = 1;
    bool fillClockwise = true;

    void DrawUi(UiDrawContext& context, const UiFrame& frame) override;

private:
    struct Box;
    void DrawShape(UiDrawContext& context, const Box& box, Color fill, bool withOutline) const;
    void DrawRadial(UiDrawContext& context, const Box& box, Color fill) const;
    [[nodiscard]] int PictureTexture(const UiDrawContext& context, Vector2* pixelSize) const;
};

}  // namespace engine
