/*
 * Adds a video button to a built life shop and keeps it in step with the lives and the video. The
 * state is worked out anew on every update, but the widgets are written just when it differs from
 * the last one shown. The press itself goes to a handler placed on the shop's root.
 */
#include "zestora/menus/LifeVideoButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/ui/UiBuilders.h"
#include "zestora/adsevents/AdsManager.h"
#include "zestora/core/InitScript.h"
#include "zestora/menus/AnimationEventManager.h"
#include "zestora/menus/MenuWidgets.h"

namespace Zestora::Scripts::Menus {

namespace {

// Height added to the shop's card; the button, 84 tall and 148 above the bottom edge, fits into
// it.
constexpr float kRoom = 110;

// A small triangle, the "play" sign, on the button's left end.
void AddPlaySign(engine::UiButton& button) {
    auto& disc = engine::CreateUiImage(button.gameObject(), "Play", {{0, 0.5f}, {54, 54}, {18, 0}},
                                       engine::Color::Rgb(0xffffff));
    disc.shape = engine::UiShape::Ellipse;
    auto& sign =
        engine::CreateUiImage(disc.gameObject(), "Sign", {{0.5f, 0.5f}, {26, 26}, {3, 0}}, MenuLook::kPurple);
    sign.shape = engine::UiShape::Polygon;
    sign.points = {{-0.4f, 0.5f}, {0.5f, 0}, {-0.4f, -0.5f}};
}

}  // namespace

void LifeVideoButton::Refresh() {
    // No state equals the initial -1 of shown_, so the first refresh writes the button and label.
    enum State : int { kFull, kLoading, kReady };
    const Core::InitScript* wallet = Core::InitScript::Instance;
    const AdsEvents::AdsManager* ads = AdsEvents::AdsManager::THIS;
    State state = kReady;
    // Full lives are tested before the video, so a full player reads that reason even when no
    // video is loaded.
    if (wallet && Core::InitScript::lifes() >= wallet->CapOfLife) {
        state = kFull;
    } else if (!ads || !ads->lifeVideoLoaded()) {
        state = kLoading;
    }
    if (state == shown_) return;
    shown_ = state;
    if (engine::UiButton* b = button.get()) b->interactable = state == kReady;
    if (engine::UiText* t = label.get())
        t->text = state == kReady  ? "Watch a video: +1 life"
                  : state == kFull ? "Lives are full"
                                   : "No video just now";
}

// Call it once per shop, after the shop is built: each call makes the card taller by 110 and adds
// another button. A shop without a "Panel" is left as it was.
void AddLifeVideoButton(engine::GameObject& liveShop) {
    engine::GameObject* panel = liveShop.Find("Panel");
    if (!panel) return;
    if (auto* rect = panel->GetComponent<engine::UiRect>()) rect->size.y += kRoom;
    engine::UiButton& video = CreateMenuButton(*panel, "Video", {{0.5f, 0}, {380, 84}, {0, 148}},
                                               "Watch a video: +1 life", MenuLook::kPurple);
    AddPlaySign(video);
    auto& handler = liveShop.AddComponent<AnimationEventManager>();
    video.onClick.Add([&handler] { handler.ShowAds(); });
    auto& state = video.gameObject().AddComponent<LifeVideoButton>();
    state.button = video.handle<engine::UiButton>();
    if (engine::GameObject* text = video.gameObject().Find("Text")) {
        auto* label = text->GetComponent<engine::UiText>();
        label->fontSize = 28;
        state.label = label->handle<engine::UiText>();
        // The label keeps clear of the play sign on the left.
        if (auto* rect = text->GetComponent<engine::UiRect>()) {
            // The play disc ends 72 from the button's left edge (18 + 54). Narrowing a centred
            // label by 72 and moving it right by half of that, 36, shifts its left edge by 72 and
            // keeps its right edge in place.
            rect->size.x -= 72;
            rect->offset.x += 36;
        }
    }
}

}  // namespace Zestora::Scripts::Menus
