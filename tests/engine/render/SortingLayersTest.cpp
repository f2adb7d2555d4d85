#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/ui/UiBuilders.h"

namespace engine {
namespace {

TEST(SortingLayers, NamesStandForNumbersThatCanBeAddedOrMoved) {
    SortingLayers layers;
    EXPECT_EQ(layers.ValueOf("Default"), 0);
    EXPECT_EQ(layers.ValueOf("UI"), SortingLayers::kUi);
    EXPECT_FALSE(layers.ValueOf("Board").has_value());
    layers.Add("Board", 50);
    EXPECT_EQ(layers.ValueOf("Board"), 50);
    layers.Add("Board", -5);
    EXPECT_EQ(layers.ValueOf("Board"), -5);
    EXPECT_EQ(layers.NameOf(-5), "Board");
    EXPECT_EQ(layers.NameOf(12345), "");
}

TEST(SortingLayers, RenderersDrawByLayerThenOrderAndCanvasesOnTop) {
    Engine e;
    LogCapture log;
    auto make = [&](const char* name, const char* layer, int order) -> ShapeRenderer& {
        auto& r = e.activeScene().CreateObject(name).AddComponent<ShapeRenderer>();
        r.sortingLayerName(layer);
        r.sortingOrder = order;
        r.color = Color::Rgb(static_cast<std::uint32_t>(order + 100));
        return r;
    };
    CreateUiImage(CreateUiCanvas(e.activeScene()).gameObject(), "Ui", {}, Color::Rgb(1));
    make("Front", "Foreground", 1);
    make("Back", "Background", 50);
    make("Mid", "Default", 2);
    make("Mid0", "Default", 0);
    auto& lost = make("Lost", "NoSuchLayer", 3);
    EXPECT_EQ(lost.sortingLayer, 0);
    EXPECT_EQ(lost.sortingLayerName(), "Default");
    EXPECT_TRUE(log.Contains("unknown sorting layer \"NoSuchLayer\" on Lost"));

    e.graphics().Render();
    std::vector<int> orders;
    std::vector<DrawSpace> spaces;
    for (const DrawCommand* c : e.graphics().lastFrame().Sorted()) {
        orders.push_back(static_cast<int>(std::lround(c->color.b * 255)) - 100);
        spaces.push_back(c->settings.space);
    }
    EXPECT_EQ(orders, (std::vector<int>{50, 0, 2, 3, 1, -99}));
    EXPECT_EQ(spaces.back(), DrawSpace::Screen);
}

}  // namespace
}  // namespace engine
