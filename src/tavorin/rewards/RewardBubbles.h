#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/task/Task.h"
#include "tavorin/rewards/RewardDTO.h"

namespace engine {
class Engine;
}

// The rising bubbles that show a paid list, one entry at a time.
struct RewardBubbles {
    // Seconds each bubble is shown.
    static constexpr float animTime = 1.1f;
    // Canvas units a bubble's icon and text rise while shown.
    static constexpr float kRise = 250.f;
    // The alpha the icon and the text fade to.
    static constexpr float kFadeTo = 0.2f;

    // A frame task: the click, then for each entry a bubble from `bubbleTemplate` (children
    // "BubbleIcon" and "BubbleIconInfoText") under `parent`, with `sound` (if any), rising and
    // fading for animTime before it goes; then `done`. Start it on the component that owns it.
    static engine::Task Show(engine::Engine& engine, std::vector<RewardDTO> list, std::string bubbleTemplate,
                             engine::Handle<engine::GameObject> parent, std::string sound,
                             std::function<void()> done);

    // Creates one bubble for `reward` under `parent` and starts its rise; null without a template.
    static engine::GameObject* Create(engine::Engine& engine, const RewardDTO& reward,
                                      const std::string& bubbleTemplate, engine::GameObject& parent);
};
