#pragma once
#include <functional>

#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "zestora/menus/MenuPopup.h"

namespace engine {
class GameObject;
}

namespace Zestora::Scripts::Menus {

// "Leave the level?": asked before a way out of a level in play that loses the life its start
// spent (the pause menu's map button, closing the window). "Leave" goes on the way out, "Stay"
// and the close button return to the level as it was.
class LeaveConfirm : public MenuPopup {
public:
    static inline LeaveConfirm* THIS = nullptr;

    // The level is under way, its start spent a life and nothing gives it back if the player
    // leaves now (a win returns it; a failure has already lost it).
    [[nodiscard]] static bool LeavingCostsALife();
    // When leaving costs a life, shows the question and returns true; `leave` runs on "Leave".
    // Otherwise (or with no question in the scene) shows nothing and returns false: the caller
    // leaves at once.
    static bool Ask(std::function<void()> leave);
    [[nodiscard]] static bool IsOpen();

    void LeaveClicked();
    void StayClicked();

protected:
    void OnOpen() override;

private:
    std::function<void()> leave_;
    bool pausedHere_ = false;
    engine::InstanceSlot<LeaveConfirm> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"LeaveConfirm", THIS};
};

// The question's layout, inactive, as a direct child of the menu canvas.
engine::GameObject& BuildLeaveConfirm(engine::GameObject& canvas);

}  // namespace Zestora::Scripts::Menus
