/*
 * Fades a background in behind a panel and takes both away on closing. Open creates the
 * background; Close starts the closing animation and a task that waits, removes the background and
 * then deactivates the panel. The steps share m_background, which holds the current background or
 * is empty.
 */
#include "tavorin/menus/TavPop.h"

#include "engine/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/ui/UiImage.h"
#include "engine/render/ui/UiRect.h"
#include "engine/task/Waits.h"

namespace Tavorin::Scripts::Menus {
namespace {

// The displayed alpha is the colour's alpha times the image's tint, as a cross-fade leaves the
// colour itself alone.
void CrossFadeAlpha(engine::Engine& engine, engine::UiImage& image, float to, float seconds) {
    // The tween reaches the image through a handle because the image can be destroyed during a
    // fade; the steps then read 0 and write nothing.
    auto target = image.handle<engine::UiImage>();
    engine.tweens()
        .To([target] { return target ? target->tint.a : 0.0f; },
            [target](float a) {
                if (engine::UiImage* img = target.get()) img->tint.a = a;
            },
            to, seconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(image.gameObject().life().Watch());
}

}  // namespace

void TavPop::Open() {
    AddBackground();
}

void TavPop::AddBackground() {
    // A panel opened again before its close has finished still has a background. It is replaced,
    // since two layers of alpha 0.6 would together cover 0.84 of what lies behind.
    if (engine::GameObject* old = m_background.get()) {
        RemoveBackground();
        old->Destroy();
        m_background = {};
    }
    engine::GameObject& background = engine().activeScene().CreateObject("PopupBackground");
    auto& rect = background.AddComponent<engine::UiRect>();
    rect.Stretch();
    auto& image = background.AddComponent<engine::UiImage>();
    image.color = backgroundColor;
    // The tint runs from 0 to 1 while the colour keeps its own alpha, so with the default 0.6 the
    // displayed alpha is 0.3 halfway and 0.6 at the end.
    image.tint.a = 0;
    CrossFadeAlpha(engine(), image, 1.0f, kBackgroundFadeIn);
    if (engine::GameObject* canvas = engine().Find("CanvasGlobal")) {
        background.transform().localScale({1, 1, 1});
        background.transform().SetParent(&canvas->transform(), false);
        // With the panel at index 2 under the same canvas, the background takes 2 and the panel
        // moves to 3, which keeps the panel in front.
        background.transform().SetSiblingIndex(transform().GetSiblingIndex());
    }
    m_background = background.handle();
}

void TavPop::RemoveBackground() {
    engine::GameObject* background = m_background.get();
    if (!background) return;
    if (auto* image = background->GetComponent<engine::UiImage>())
        CrossFadeAlpha(engine(), *image, 0.0f, kBackgroundFadeOut);
}

void TavPop::Close() {
    // The closing animation plays only from the "Open" state, but the hiding task starts in either
    // case, so a panel without an animator closes too.
    if (auto* animator = gameObject().GetComponent<engine::Animator>();
        animator && animator->state() == "Open")
        animator->Play("Close");
    StartTask(RunPopupDestroy());
}

engine::Task TavPop::RunPopupDestroy() {
    // Gives the closing animation time to be seen before the panel is deactivated.
    co_await engine::Seconds(kHideDelay);
    RemoveBackground();
    // Destroyed before the panel is hidden: this task may not run again once its object is inactive.
    if (engine::GameObject* background = m_background.get()) background->Destroy();
    m_background = {};
    gameObject().SetActive(false);
}

}  // namespace Tavorin::Scripts::Menus
