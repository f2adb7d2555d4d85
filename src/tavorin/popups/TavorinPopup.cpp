/*
 * Takes a popup from its first frame to its destruction. Close removes it from its screen, then
 * either destroys it at once or plays "Close" and leaves the wait, the OnClose handlers and the
 * destruction to DestroyPopup.
 */
#include "tavorin/popups/TavorinPopup.h"

#include "engine/core/GameObject.h"
#include "engine/task/Waits.h"
#include "tavorin/popups/BaseScreen.h"

namespace Tavorin::Scripts::Popups {

void TavorinPopup::Awake() {
    if (auto* own = gameObject().GetComponent<engine::Animator>()) animator = own->handle<engine::Animator>();
}

void TavorinPopup::Start() {
    OnOpen.Raise();
}

void TavorinPopup::Close(bool immediately) {
    // Done before the animation, so the dim panel fades while the popup shrinks.
    if (BaseScreen* screen = ParentScreen.get()) screen->ClosePopup();
    engine::Animator* anim = animator.get();
    if (anim && !immediately) {
        anim->Play("Close");
        StartTask(DestroyPopup());
        return;
    }
    gameObject().Destroy();
}

engine::Task TavorinPopup::DestroyPopup() {
    co_await engine::Seconds(kCloseSeconds);
    if (!OnClose.Empty()) OnClose.Raise();
    OnClose.Clear();
    gameObject().Destroy();
}

}  // namespace Tavorin::Scripts::Popups
