/*
 * Plays a chest's opening as a chain of steps, each of which receives a callback that starts the
 * next. Open builds the list: squash, bounce, open picture, reward line, a two-second wait and
 * finally the caller's callback. A step that does not call its callback ends the chain there,
 * which is how the sequence stops when the controller or the chest is gone. ScaleOut stands apart
 * from the chain and only pops the chest in.
 */
#include "tavorin/rewards/StarChestWindowController.h"

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/render/ui/UiRect.h"
#include "tavorin/rewards/RewardIconPicture.h"
#include "tavorin/rewards/StarChestLine.h"
#include "zestora/system/SoundBase.h"

namespace {

using engine::Vector3;

// Returns the handle so that callers can chain a completion or replace the linear ease, as Bounce
// does.
engine::TweenHandle ScaleTween(engine::Engine& engine, engine::GameObject& target, Vector3 from, Vector3 to,
                               float seconds) {
    engine::Transform* t = &target.transform();
    return engine.tweens()
        .Value(from, to, seconds, [t](Vector3 s) { t->localScale(s); })
        .SetEase(engine::Ease::Linear)
        .SetLink(target);
}

}  // namespace

// The callback holds the shared list, which keeps it alive across frames while a step is still
// running. It captures no controller, as this function is static.
void StarChestWindowController::RunSteps(std::shared_ptr<std::vector<Step>> steps, std::size_t from) {
    if (from >= steps->size()) return;
    (*steps)[from]([steps, from] { RunSteps(steps, from + 1); });
}

void StarChestWindowController::Open(std::function<void()> completeCallBack) {
    engine::GameObject* c = chest.get();
    if (!c) {
        if (completeCallBack) completeCallBack();
        return;
    }
    c->transform().localScale({0, 0, 0});
    // Steps run frames later, so they hold a handle instead of `this`. If the controller is gone
    // by then, the step does nothing and the caller's callback is not run.
    auto self = handle<StarChestWindowController>();
    auto guarded = [self](void (StarChestWindowController::*step)(std::function<void()>)) -> Step {
        return [self, step](std::function<void()> next) {
            if (StarChestWindowController* me = self.get()) (me->*step)(std::move(next));
        };
    };
    auto steps = std::make_shared<std::vector<Step>>(std::vector<Step>{
        guarded(&StarChestWindowController::Squash), guarded(&StarChestWindowController::Bounce),
        guarded(&StarChestWindowController::ShowOpen), guarded(&StarChestWindowController::ShowLine),
        [self](std::function<void()> next) {
            StarChestWindowController* me = self.get();
            engine::GameObject* target = me ? me->chest.get() : nullptr;
            if (!target) return;
            // Serves as a timer: the tween writes nothing, and its completion moves the chain on
            // after two seconds.
            me->engine()
                .tweens()
                .Value(0.f, 1.f, 2.f, [](float) {})
                .SetLink(*target)
                .OnComplete(std::move(next));
        },
        [cb = std::move(completeCallBack)](std::function<void()>) {
            if (cb) cb();
        }});
    RunSteps(std::move(steps), 0);
}

void StarChestWindowController::Squash(std::function<void()> next) {
    if (engine::GameObject* c = chest.get())
        ScaleTween(engine(), *c, {1, 1, 1}, {1.5f, 0.5f, 1}, 0.1f).OnComplete(std::move(next));
}

void StarChestWindowController::Bounce(std::function<void()> next) {
    engine::GameObject* c = chest.get();
    if (!c) return;
    // The drop runs beside the scale tween and is over first, after 0.15 of its 0.25 seconds. Only
    // the scale tween carries `next`, so the chain moves on once.
    if (move) {
        auto* rect = c->GetComponent<engine::UiRect>();
        engine()
            .tweens()
            .Value(0.f, 5.f, 0.15f,
                   [rect](float v) {
                       if (rect) rect->offset.y -= v;
                   })
            .SetEase(engine::Ease::Linear)
            .SetLink(*c);
    }
    ScaleTween(engine(), *c, {1.55f, 0.5f, 1}, {1, 1, 1}, 0.25f)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete(std::move(next));
}

void StarChestWindowController::ShowOpen(std::function<void()> next) {
    engine::GameObject* c = chest.get();
    auto* picture = c ? c->GetComponent<RewardIconPicture>() : nullptr;
    if (picture && !openedChest.empty()) picture->Set(openedChest);
    if (engine::UiImage* light = chestLight.get()) {
        light->gameObject().SetActive(true);
        // A second opening would otherwise leave two endless tweens writing the same light's
        // colour.
        lightTween_.Kill();
        // The alpha is the cosine of an angle from -45 to 45 degrees, so it goes from about 0.71
        // up to 1 and back. Both ends match, and restarting the loop shows no jump.
        lightTween_ =
            engine()
                .tweens()
                .Value(-engine::kPi / 4, engine::kPi / 4, 1.f,
                       [light](float v) { light->color = engine::Color::White().WithAlpha(std::cos(v)); })
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetLink(light->gameObject());
    }
    // Nothing to wait for here: the next step starts at once while the light goes on pulsing.
    next();
}

void StarChestWindowController::ShowLine(std::function<void()> next) {
    // An index outside the list or a line that no longer exists skips the step but keeps the chain
    // going. With three lines, 0 to 2 are valid; the sign is tested before the cast to an unsigned
    // index.
    if (rIndex < 0 || rIndex >= static_cast<int>(chestLines.size()) ||
        !chestLines[static_cast<std::size_t>(rIndex)]) {
        next();
        return;
    }
    chestLines[static_cast<std::size_t>(rIndex)]->Show(std::move(next));
}

void StarChestWindowController::Open_Click() {
    Open(nullptr);
}

void StarChestWindowController::ScaleOut(std::function<void()> completeCallBack, float delay) {
    engine::GameObject* c = chest.get();
    if (c) c->transform().localScale({0, 0, 0});
    // Runs even without a chest, so the callback still comes after `delay` plus half a second. The
    // setter then finds an empty handle and writes nothing.
    auto tween =
        engine().tweens().Value(Vector3{0, 0, 0}, Vector3{1, 1, 1}, 0.5f,
                                [target = c ? c->handle() : engine::Handle<engine::GameObject>{}](Vector3 s) {
                                    if (engine::GameObject* o = target.get()) o->transform().localScale(s);
                                });
    tween.SetDelay(delay).SetEase(engine::Ease::OutBounce).OnComplete([cb = std::move(completeCallBack)] {
        if (cb) cb();
    });
    if (c) tween.SetLink(*c);
}
