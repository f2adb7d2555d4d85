/*
 * Hides a chest line's picture at the start and later pops it in with a bouncing scale tween,
 * whose completion runs the caller's callback.
 */
#include "tavorin/rewards/StarChestLine.h"

#include "engine/Engine.h"

void StarChestLine::Start() {
    if (engine::GameObject* image = rewardImage.get()) image->SetActive(false);
}

void StarChestLine::Show(std::function<void()> completeCallBack) {
    engine::GameObject* image = rewardImage.get();
    if (!image) {
        if (completeCallBack) completeCallBack();
        return;
    }
    image->SetActive(true);
    // The tween's setter keeps this bare pointer, which is why the tween is linked to the image.
    engine::Transform* t = &image->transform();
    engine()
        .tweens()
        .Value(engine::Vector3{0, 0, 0}, engine::Vector3{kShowScale, kShowScale, kShowScale}, kShowSeconds,
               [t](engine::Vector3 s) { t->localScale(s); })
        .SetEase(engine::Ease::OutBounce)
        .SetLink(*image)
        .OnComplete([cb = std::move(completeCallBack)] {
            if (cb) cb();
        });
}
