/*
 * Exercises a draw list that records commands and stamps each with the settings in force at that
 * moment. One test feeds it texts with shuffled layers and orders and reads them back through the
 * sorted view. The other reads commands in recording order, together with the polygon points the
 * list stores for them, and then looks at what Clear removes and what it leaves.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {
namespace {

TEST(DrawList, SortsByLayerThenOrderThenInsertion) {
    DrawList list;
    struct Entry {
        int layer, order;
        const char* name;
    } entries[] = {{2, 0, "c0"}, {0, 5, "a2"}, {1, 0, "b0"},  {0, 5, "a3"}, {0, -1, "a0"},
                   {2, 0, "c1"}, {0, 0, "a1"}, {-3, 9, "z0"}, {1, 0, "b1"}};
    for (const auto& e : entries) {
        list.settings({DrawSpace::World, e.layer, e.order, std::nullopt});
        list.Text(e.name, {}, 1, Color::White());
    }
    std::vector<std::string> drawn;
    // The pairs that tie in both layer and order, such as a2 and a3 with layer 0 and order 5, can
    // only come out by insertion; a0 precedes a1 because -1 sorts below 0.
    for (const DrawCommand* c : list.Sorted()) drawn.push_back(c->text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"z0", "a0", "a1", "a2", "a3", "b0", "b1", "c0", "c1"}));
}

TEST(DrawList, StampsSettingsAndKeepsPolygonPoints) {
    DrawList list;
    const std::array<Vector2, 3> triangle = {Vector2{0, 1}, Vector2{-1, -1}, Vector2{1, -1}};
    const std::array<Vector2, 4> diamond = {Vector2{0, 1}, Vector2{-1, 0}, Vector2{0, -1}, Vector2{1, 0}};
    list.FillPolygon({5, 5}, triangle, Color::White());
    list.settings({DrawSpace::Screen, 4, 2, Rect{0, 0, 10, 10}});
    DrawCommand& second = list.FillPolygon({1, 1}, diamond, Color::Black(), 45);
    // The returned reference reaches the stored command, so this replaces the stamped order 2 with
    // 7 for this command alone.
    second.settings.order = 7;

    ASSERT_EQ(list.size(), 2u);
    const auto& first = list.commands()[0];
    const auto& last = list.commands()[1];
    EXPECT_EQ(first.settings.space, DrawSpace::World);
    EXPECT_FALSE(first.settings.clip.has_value());
    EXPECT_EQ(last.settings.space, DrawSpace::Screen);
    EXPECT_EQ(last.settings.layer, 4);
    EXPECT_EQ(last.settings.order, 7);
    EXPECT_EQ(last.rotation, 45);
    ASSERT_TRUE(last.settings.clip.has_value());
    EXPECT_EQ(last.settings.clip->w, 10);
    const auto a = list.PointsOf(first);
    const auto b = list.PointsOf(last);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(a[2], triangle[2]);
    // Checking the last point of each polygon shows that the second one's points do not overwrite
    // or run into the first one's.
    EXPECT_EQ(b[3], diamond[3]);

    list.Clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_TRUE(list.points().empty());
    list.Line({0, 0}, {1, 1}, 0.1f, Color::White());
    EXPECT_EQ(list.commands()[0].sequence, 0u);
    EXPECT_EQ(list.commands()[0].settings.layer, 4);  // settings survive Clear
}

}  // namespace
}  // namespace engine
