#pragma once
#include <deque>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace Zestora::Scripts::View {

// A comet that follows its object (the bonus sequence's trails): a bright head and a fading tail
// of the places it passed.
class TrailView : public engine::Renderer {
public:
    engine::Color color = engine::Color::Rgb(0xffe066);
    static constexpr std::size_t kTailLength = 8;

    void Awake() override { sortingOrder = 50; }
    void Update() override;
    void Draw(engine::DrawList& list, const engine::Graphics& graphics) override;

private:
    std::deque<engine::Vector2> tail_;
    float still_ = 0;
};

}  // namespace Zestora::Scripts::View
