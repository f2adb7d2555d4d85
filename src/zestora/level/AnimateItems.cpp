/*
 * Moves a collected piece's object in a straight line to a point, then destroys it. From its first
 * enable until OnDestroy the object stands in the controller's `animateItems` as a raw pointer.
 */
#include "zestora/level/AnimateItems.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/task/Waits.h"
#include "zestora/core/LevelManager.h"

namespace Zestora::Scripts::Level {

void AnimateItems::OnEnable() {
    auto* controller = Core::LevelManager::THIS;
    // A second enable must not list the object twice.
    if (listed_ || !controller) return;
    controller->animateItems.push_back(this);
    listed_ = true;
}

void AnimateItems::OnDestroy() {
    auto* controller = Core::LevelManager::THIS;
    if (!listed_ || !controller) return;
    auto& list = controller->animateItems;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed_ = false;
}

engine::TaskHandle AnimateItems::Fly(engine::Vector3 destination, float duration) {
    // The lambda captures nothing: its arguments are kept in the coroutine frame, which outlives
    // the lambda object.
    auto routine = [](AnimateItems* self, engine::Vector3 to, float seconds) -> engine::Task {
        const engine::Vector3 from = self->transform().position();
        float elapsed = 0;
        while (elapsed < seconds) {
            co_await engine::NextFrame{};
            elapsed += self->engine().clock().deltaTime();
            self->transform().position(engine::Vector3::Lerp(from, to, engine::Clamp01(elapsed / seconds)));
        }
        self->transform().position(to);
        self->gameObject().Destroy();
    };
    // A duration of zero or less becomes 0.0001 s, so the loop runs once and the object lasts
    // until the next frame.
    return StartTask(routine(this, destination, duration > 0 ? duration : 0.0001f));
}

}  // namespace Zestora::Scripts::Level
