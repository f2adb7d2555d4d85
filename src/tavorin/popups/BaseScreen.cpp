/*
 * Opens popups over a dimming panel and takes both away again. Opening waits a frame, lays down
 * the dim and then creates the popup on top; closing drops the newest popup entry and fades the
 * newest dim. The two lists work as stacks: with A and B open, ClosePopup fades B's dim and leaves
 * A's in place.
 */
#include "tavorin/popups/BaseScreen.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiImage.h"
#include "engine/render/ui/UiRect.h"
#include "engine/task/Waits.h"

namespace Tavorin::Scripts::Popups {
namespace {

// The tween is tied to the image's object and its callbacks go through handles, so an object
// destroyed in mid-fade is not touched. With destroyAfter the object removes itself at the end.
void FadeImage(engine::Engine& engine, engine::UiImage& image, float to, float seconds, bool destroyAfter) {
    auto target = image.handle<engine::UiImage>();
    auto tween = engine.tweens().To([target] { return target ? target->color.a : 0.0f; },
                                    [target](float a) {
                                        if (engine::UiImage* img = target.get()) img->color.a = a;
                                    },
                                    to, seconds);
    auto sequence = engine.tweens().NewSequence().Append(tween).SetTarget(image.gameObject().life().Watch());
    if (destroyAfter)
        sequence.OnComplete([object = image.gameObject().handle()] {
            if (engine::GameObject* o = object.get()) o->Destroy();
        });
}

}  // namespace

void BaseScreen::OpenPopupObject(const std::string& popupName,
                                 std::function<void(engine::GameObject&)> onOpened) {
    StartTask(OpenPopupAsync(popupName, std::move(onOpened), true));
}

engine::GameObject& BaseScreen::CreateDimPanel(engine::GameObject& canvas, bool doOpenAnim) {
    engine::GameObject& panel = canvas.scene().CreateObject("Panel");
    auto& rect = panel.AddComponent<engine::UiRect>();
    // Anchors at opposite corners with a size of zero stretch the panel over the whole canvas.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0.5f};
    rect.size = {0, 0};
    auto& image = panel.AddComponent<engine::UiImage>();
    // Without the opening animation the image starts at kDimAlpha, and the fade below runs between
    // equal values.
    image.color = engine::Color{0, 0, 0, doOpenAnim ? 0.0f : kDimAlpha};
    panel.transform().SetParent(&canvas.transform(), false);
    currentPanels.push_back(panel.handle());
    FadeImage(engine(), image, kDimAlpha, kDimFadeSeconds, false);
    return panel;
}

// The name and callback are taken by value because the coroutine suspends at once; a reference
// could outlive the caller's string.
engine::Task BaseScreen::OpenPopupAsync(std::string popupName,
                                        std::function<void(engine::GameObject&)> onOpened, bool doOpenAnim) {
    // Templates are ready a frame after they are asked for, as an asynchronous load would be.
    co_await engine::NextFrame{};
    engine::GameObject* canvas = Canvas.get();
    if (!canvas) canvas = &gameObject();
    // Checked before the dim is made, so an unknown name does not leave the screen darkened.
    if (!engine().HasTemplate(popupName)) {
        engine::Log("BaseScreen: no popup template " + popupName);
        co_return;
    }
    CreateDimPanel(*canvas, doOpenAnim);
    engine::GameObject* popup = engine().Instantiate(popupName, &canvas->transform());
    if (!popup) co_return;
    // Set before onOpened, so the callback already finds the popup linked to its screen.
    if (auto* tavPopup = popup->GetComponent<TavorinPopup>()) tavPopup->ParentScreen = handle<BaseScreen>();
    if (onOpened) onOpened(*popup);
    CurrentPopups.push_back(popup->handle());
}

// Only asks the top popup to close; the entries in both lists are removed by ClosePopup.
void BaseScreen::CloseCurrentPopup() {
    if (CurrentPopups.empty()) return;
    engine::GameObject* top = CurrentPopups.back().get();
    if (!top) return;
    if (auto* popup = top->GetComponent<TavorinPopup>()) popup->Close(false);
}

void BaseScreen::ClosePopup() {
    if (CurrentPopups.empty()) return;
    // Read before pop_back, which discards the handle.
    const bool popupAlive = CurrentPopups.back().get() != nullptr;
    CurrentPopups.pop_back();
    if (!popupAlive) return;
    if (currentPanels.empty()) return;
    engine::GameObject* panel = currentPanels.back().get();
    // The entry goes at once while the image is still fading, so a popup opened meanwhile gets a
    // dim of its own.
    currentPanels.pop_back();
    if (!panel) return;
    if (auto* image = panel->GetComponent<engine::UiImage>()) {
        FadeImage(engine(), *image, 0.0f, kDimFadeSeconds, true);
    } else {
        panel->Destroy();
    }
}

}  // namespace Tavorin::Scripts::Popups
