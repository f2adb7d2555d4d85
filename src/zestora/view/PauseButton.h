#pragma once
#include "engine/core/Component.h"
#include "engine/events/SubscriberList.h"

namespace Zestora::Scripts::View {

// The level's pause button. It only reports the press: the pause menu subscribes to OnPause.
class PauseButton : public engine::Component {
public:
    engine::SubscriberList<> OnPause;

    void Awake() override;
    // The press: raised while a level is being played.
    void Press();

private:
    bool hooked_ = false;
};

}  // namespace Zestora::Scripts::View
