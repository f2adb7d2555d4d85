#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"

// One reward line of a chest picture: its reward picture pops in when the chest opens.
class StarChestLine : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kShowScale = 1.5f;

    engine::Handle<engine::GameObject> rewardImage;
    // Not played by the line.
    std::string clip;

    void Start() override;
    // Pops the picture in from nothing, then runs `completeCallBack` (at once without a picture).
    void Show(std::function<void()> completeCallBack);
};
