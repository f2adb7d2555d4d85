#pragma once
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/events/SubscriberList.h"
#include "engine/render/Animator.h"
#include "engine/task/Task.h"

namespace Tavorin::Scripts::Popups {

class BaseScreen;

// The root of every popup opened by path: raises OnOpen on its first frame, and on closing plays
// its "Close" animation, raises OnClose half a second later and destroys itself.
class TavorinPopup : public engine::Component {
public:
    // Seconds between the start of the closing animation and the popup's end.
    static constexpr float kCloseSeconds = 0.5f;

    // The screen that opened the popup; empty for a popup placed by hand.
    engine::Handle<BaseScreen> ParentScreen;
    engine::SubscriberList<> OnOpen;
    engine::SubscriberList<> OnClose;
    engine::Handle<engine::Animator> animator;

    // Leaves the screen's stacks; animated (then OnClose) unless `immediately` or without animator.
    void Close(bool immediately);

    void Awake() override;
    void Start() override;

protected:
    engine::Task DestroyPopup();
};

}  // namespace Tavorin::Scripts::Popups
