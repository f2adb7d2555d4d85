#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named sorting layers. Each name stands for a number; renderers are drawn by that number, then by
// their order within the layer. UI canvases sit on "UI", above everything in the world.
class SortingLayers {
public:
    static constexpr int kBackground = -100;
    static constexpr int kDefault = 0;
    static constexpr int kForeground = 100;
    static constexpr int kEffects = 200;
    static constexpr int kUi = 1000;

    SortingLayers();

    // Adds a layer or moves an existing one to a new number.
    void Add(std::string name, int value);
    [[nodiscard]] std::optional<int> ValueOf(std::string_view name) const;
    // The first name with that number; empty when none has it.
    [[nodiscard]] std::string_view NameOf(int value) const;

private:
    struct Layer {
        std::string name;
        int value;
    };
    std::vector<Layer> layers_;
};

}  // namespace engine
