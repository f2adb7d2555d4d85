/*
 * Flies an effect object along a curve to a piece as a task that moves it once per frame. Unless
 * skipWin ends the flight early, arrival brings the explosion, the callback and a delayed Destroy.
 */
#include "zestora/level/TrailEffect.h"

#include "engine/Engine.h"
#include "engine/task/Waits.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"

namespace Zestora::Scripts::Level {
namespace {

bool SkipWin() {
    auto* controller = Core::LevelManager::THIS;
    return controller && controller->skipWin;
}

engine::Vector3 Bezier(engine::Vector3 a, engine::Vector3 m, engine::Vector3 b, float t) {
    const float u = 1 - t;
    return a * (u * u) + m * (2 * u * t) + b * (t * t);
}

}  // namespace

engine::TaskHandle TrailEffect::StartAnim(std::function<void(Items::Item*)> callback) {
    // The lambda takes its data as parameters, which are copied into the coroutine frame; captures
    // would die with the lambda when StartAnim returns.
    auto routine = [](TrailEffect* self, std::function<void(Items::Item*)> done) -> engine::Task {
        Items::Item* aim = self->target.get();
        const engine::Vector3 from = self->transform().position();
        engine::Vector3 to = aim ? aim->transform().position() : from;
        auto& random = self->engine().random().cosmetic;
        const engine::Vector3 mid =
            (from + to) * 0.5f + engine::Vector3{random.Range(-kMidPointSpread, kMidPointSpread),
                                                 random.Range(-kMidPointSpread, kMidPointSpread), 0};
        float elapsed = 0;
        while (elapsed < kFlightSeconds) {
            if (SkipWin()) co_return;
            co_await engine::NextFrame{};
            elapsed += self->engine().clock().deltaTime();
            // The end follows a moving piece; once the piece is gone, its last known position
            // stays.
            if (Items::Item* still = self->target.get()) to = still->transform().position();
            // Clamping makes the last step land exactly on the end: 0.6 s elapsed gives 1.2, used
            // as 1.
            self->transform().position(Bezier(from, mid, to, engine::Clamp01(elapsed / kFlightSeconds)));
        }
        if (self->engine().HasTemplate(self->explosion)) {
            if (auto* boom = self->engine().Instantiate(self->explosion)) boom->transform().position(to);
        }
        // The callback gets null when the piece vanished during the flight.
        if (done) done(self->target.get());
        co_await engine::Seconds(kLingerSeconds);
        self->gameObject().Destroy();
    };
    return StartTask(routine(this, std::move(callback)));
}

}  // namespace Zestora::Scripts::Level
