/*
 * Draws one image at the object's transform. A named image file wins over the texture id, and a
 * size of zero on both axes falls back to the file's own.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Graphics.h"

namespace engine {

int SpriteRenderer::TextureOf(const Graphics& graphics) const {
    return image.empty() ? texture : graphics.Image(engine().assets().root() / image).texture;
}

Vector2 SpriteRenderer::DrawnSize(const Graphics& graphics) const {
    if (size.x != 0 || size.y != 0 || image.empty()) return size;
    const Vector2 pixels = graphics.Image(engine().assets().root() / image).size;
    // 64 pixels at 32 per unit span 2 units; without a positive pixelsPerUnit one pixel spans one
    // unit.
    return pixelsPerUnit > 0 ? pixels / pixelsPerUnit : pixels;
}

void SpriteRenderer::Draw(DrawList& list, const Graphics& graphics) {
    const int id = TextureOf(graphics);
    if (id == 0) return;
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Vector2 drawn = DrawnSize(graphics);
    list.Image(id, t.position().xy(), {std::abs(drawn.x * scale.x), std::abs(drawn.y * scale.y)}, color,
               t.rotation());
}

}  // namespace engine
