/*
 * Turns draw commands into triangle meshes and checks the geometry itself, without painting any
 * pixels. Each test records shapes in a DrawList and passes its commands to Append with a camera
 * and, for polygons, their stored points. Append adds triangles to the mesh given to the
 * tessellator and returns whether it took the command. Solid area and the soft edge are told apart
 * by vertex alpha.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/ShapeTessellator.h"

namespace engine {
namespace {

// Area covered by triangles whose three corners are fully opaque.
float OpaqueArea(const Mesh& mesh) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])];
        const MeshVertex& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])];
        const MeshVertex& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])];
        if (a.color.a < 255 || b.color.a < 255 || c.color.a < 255) continue;
        const Vector2 u = b.position - a.position, v = c.position - a.position;
        // Half the absolute cross product is the triangle's area for either winding. Overlapping
        // triangles would be counted twice, so a surplus also shows up as a wrong area.
        area += std::abs(u.x * v.y - u.y * v.x) / 2;
    }
    return area;
}

// The soft edge must lie outside the solid part, whatever the winding after the camera's y flip.
void ExpectFringeOutside(const Mesh& mesh, Vector2 center) {
    float solidFar = 0, clearNear = 1e9f;
    for (const auto& v : mesh.vertices) {
        const float d = Vector2::Distance(v.position, center);
        if (v.color.a == 255) solidFar = std::max(solidFar, d);
        if (v.color.a == 0) clearNear = std::min(clearNear, d);
    }
    // Comparing plain distances works because the corners of each shape passed in are equally far
    // from its centre; a shape with corners at different distances could fail with a correct edge.
    EXPECT_LT(solidFar, clearNear);
}

struct ShapeCase {
    const char* name;
    DrawSpace space;
    float expectedArea;  // pixels
};

TEST(ShapeTessellator, FillsShapesWithOutwardSoftEdge) {
    Camera2D camera{{0, 0}, 5, {1000, 1000}};  // 100 px per unit
    const std::array<Vector2, 4> diamond = {Vector2{0, 1}, Vector2{-1, 0}, Vector2{0, -1}, Vector2{1, 0}};
    for (DrawSpace space : {DrawSpace::World, DrawSpace::Screen}) {
        // One world unit is 100 pixels under this camera, so scaling screen shapes by 100 makes
        // both spaces cover the same pixel area and share the expected values.
        const float unit = space == DrawSpace::World ? 1.f : 100.f;
        DrawList list;
        list.settings({space, 0, 0, std::nullopt});
        list.FillRect({0, 0}, {2 * unit, 1 * unit}, Color::White(), 0, 30);
        list.FillCircle({0, 0}, 1 * unit, Color::White());
        std::array<Vector2, 4> scaled = diamond;
        for (auto& p : scaled) p = p * unit;
        list.FillPolygon({0, 0}, scaled, Color::White(), 10);
        const float expected[] = {200.f * 100.f, kPi * 100 * 100, 2.f * 100 * 100};
        for (std::size_t i = 0; i < list.size(); ++i) {
            // A new mesh for each command keeps the measured area to that one shape.
            Mesh mesh;
            ShapeTessellator tess(mesh);
            const DrawCommand& c = list.commands()[i];
            ASSERT_TRUE(tess.Append(c, list.PointsOf(c), camera));
            // The camera looks at the world origin, which lands in the middle of the 1000 by 1000
            // view, while screen positions are used as they are.
            const Vector2 center = space == DrawSpace::World ? Vector2{500, 500} : Vector2{0, 0};
            ExpectFringeOutside(mesh, center);
            // The solid part stops half a pixel inside the true edge.
            EXPECT_NEAR(OpaqueArea(mesh), expected[i], expected[i] * 0.03f) << i;
        }
    }
}

TEST(ShapeTessellator, StrokesRingAndOutlineInsideTheirEdge) {
    DrawList list;
    list.settings({DrawSpace::Screen, 0, 0, std::nullopt});
    list.Ring({0, 0}, 50, 10, Color::White());
    list.OutlineRect({0, 0}, {100, 60}, 4, Color::White());
    // The solid band is half a pixel narrower on each side.
    const float expected[] = {kPi * (49.5f * 49.5f - 40.5f * 40.5f), 99 * 59 - 93 * 53};
    for (std::size_t i = 0; i < list.size(); ++i) {
        Mesh mesh;
        ShapeTessellator tess(mesh);
        ASSERT_TRUE(tess.Append(list.commands()[i], {}, Camera2D{}));
        EXPECT_NEAR(OpaqueArea(mesh), expected[i], expected[i] * 0.03f) << i;
        for (const auto& v : mesh.vertices) {
            // The soft edge may reach half a pixel past the 50 pixel extent; the other 0.1 is
            // slack.
            EXPECT_LE(std::abs(v.position.x), 50.6f);
            EXPECT_LE(std::abs(v.position.y), 50.6f);
        }
    }
}

TEST(ShapeTessellator, LeavesTextAndImagesAlone) {
    DrawList list;
    list.Text("hi", {0, 0}, 1, Color::White());
    list.Image(1, {0, 0}, {1, 1});
    Mesh mesh;
    ShapeTessellator tess(mesh);
    // The false result tells the caller that the command still has to be drawn some other way, and
    // the mesh must stay untouched.
    for (const auto& c : list.commands()) EXPECT_FALSE(tess.Append(c, {}, Camera2D{}));
    EXPECT_TRUE(mesh.empty());
}

TEST(ShapeTessellator, ShapesWhollyOffTheScreenAreTakenButBuildNothing) {
    struct Case {
        const char* name;
        Vector2 center;  // screen pixels on a 100 × 100 screen
        bool seen;
    };
    // Both shapes reach about 10 pixels from the centre: at x = -5 they still extend to 5, at x =
    // -14 they end near -4, outside the screen.
    const Case cases[] = {{"inside", {50, 50}, true},
                          {"over the left edge", {-5, 50}, true},
                          {"just off the left", {-14, 50}, false},
                          {"below", {50, 140}, false},
                          {"past a corner", {118, -18}, false}};
    const Camera2D camera{{0, 0}, 5, {100, 100}};
    for (const Case& c : cases) {
        DrawList list;
        list.settings({DrawSpace::Screen});
        list.FillCircle(c.center, 10, Color::White());
        list.FillRect(c.center, {14, 14}, Color::White(), 0, 45);  // turned: its corners reach 10 px out
        Mesh mesh;
        ShapeTessellator tess(mesh);
        // Append still returns true for a shape out of view, so an empty mesh does not mean the
        // command was refused.
        for (const auto& command : list.commands()) EXPECT_TRUE(tess.Append(command, {}, camera)) << c.name;
        // Both commands share the mesh, so an unseen case passes only if neither the circle nor
        // the rectangle added anything.
        EXPECT_EQ(!mesh.empty(), c.seen) << c.name;
    }
}

}  // namespace
}  // namespace engine
