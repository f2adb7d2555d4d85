#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Camera2D.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/Mesh.h"
#include "engine/render/PathRasterizer.h"

namespace engine {

// Turns shape commands into triangles in screen pixels. Every edge gets a 1-px ring fading to
// transparent, which is the anti-aliasing a GPU gets for free. For our own rasteriser it hands
// over the outlines instead, which it anti-aliases exactly.
class ShapeTessellator {
public:
    explicit ShapeTessellator(Mesh& mesh) : mesh_(mesh) {}
    ShapeTessellator(const ShapeTessellator&) = delete;
    ShapeTessellator& operator=(const ShapeTessellator&) = delete;

    // Non-null: shapes become outlines in `paths` from now on; null: triangles in the mesh.
    void UseOutlines(PathBatch* paths) { paths_ = paths; }

    // Appends a rect, outline, ellipse, ring, polygon or line; false (nothing added) for other shapes.
    bool Append(const DrawCommand& command, std::span<const Vector2> polygonPoints, const Camera2D& camera);

    // The screen pixels a shape command may touch, whatever its turn; nothing for other commands.
    [[nodiscard]] static std::optional<PixelClip> ScreenBounds(const DrawCommand& command,
                                                               std::span<const Vector2> polygonPoints,
                                                               const Camera2D& camera);

    // A closed path in pixels, convex or star-shaped about center.
    void FillPath(std::span<const Vector2> path, Vector2 center, Color8 color);
    // A band of the given pixel width centred on a closed path.
    void StrokePath(std::span<const Vector2> path, float width, Color8 color);

private:
    // Maps a command's local coordinates (rotated, about its centre) to screen pixels.
    struct Placement {
        Vector2 origin, axisX, axisY;
        float scale = 1;  // pixels per local unit
        [[nodiscard]] Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
    };
    [[nodiscard]] static Placement PlacementOf(const DrawCommand& command, const Camera2D& camera);
    // Pixels from the shape's screen centre that it can cover; negative for a line or no shape.
    [[nodiscard]] static float ReachPx(const DrawCommand& command, std::span<const Vector2> polygonPoints,
                                       const Camera2D& camera);
    // True for a shape wholly outside the viewport: it adds nothing, so it is not built.
    [[nodiscard]] static bool OffScreen(const DrawCommand& command, std::span<const Vector2> polygonPoints,
                                        const Camera2D& camera);

    void AppendRect(const DrawCommand& command, const Placement& place, Color8 color);
    void AppendEllipse(const DrawCommand& command, const Placement& place, Color8 color);
    void AppendPolygon(std::span<const Vector2> points, const Placement& place, Color8 color);
    void AppendLine(const DrawCommand& command, const Camera2D& camera, Color8 color);

    void BuildRoundedRect(Vector2 half, float radius, float scale);
    void BuildEllipse(Vector2 radii, float scale);
    void TransformPath(const Placement& place);
    void ComputeMiters(std::span<const Vector2> path);
    void StrokeOutlines(std::span<const Vector2> path, float width, Color8 color);

    Mesh& mesh_;
    PathBatch* paths_ = nullptr;
    std::vector<Vector2> outer_, inner_;
    std::vector<Vector2> path_;
    std::vector<Vector2> miters_;
};

}  // namespace engine
