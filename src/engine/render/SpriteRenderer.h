#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A picture in world space at its object's place, rotation and scale. The picture is an image
// file (relative paths are read from the assets folder) or a texture made by the back end.
class SpriteRenderer : public Renderer {
public:
    std::string image;  // e.g. "Sprites/star.png"; empty: use texture
    int texture = 0;    // used when image is empty
    Color color = Color::White();
    Vector2 size;  // world units; zero: the image's pixel size / pixelsPerUnit
    float pixelsPerUnit = 100;

    void Draw(DrawList& list, const Graphics& graphics) override;
    // The size drawn before the object's scale, in world units.
    [[nodiscard]] Vector2 DrawnSize(const Graphics& graphics) const;

private:
    [[nodiscard]] int TextureOf(const Graphics& graphics) const;
};

}  // namespace engine
