/*
 * Tells the player why a level did not start, in two ways. LevelLocked fills a note prepared by
 * Build and resets its clock, after which Update drives the pop-in, the wait and the fade from
 * that single elapsed time. LevelNotLoaded instead opens a popup from the template that
 * RegisterTemplates registers, and fills in its texts by object path. The note is reused, so a
 * second locked level replaces the text and restarts the timing.
 */
#include "app/MapNotices.h"

#include <algorithm>
#include <string>

#include "app/LevelProblem.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiBuilders.h"
#include "engine/tween/Easing.h"
#include "tavorin/popups/PopupTemplates.h"
#include "tavorin/popups/TavorinPopup.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/menus/MenuWidgets.h"
#include "zestora/system/IPopupScreen.h"
#include "zestora/system/SoundBase.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiShape;
namespace Look = Zestora::Scripts::Menus::MenuLook;
namespace Menus = Zestora::Scripts::Menus;

constexpr float kPopInSeconds = 0.2f;

// A padlock on a grey badge, as the map's locked buttons wear it.
void Padlock(GameObject& parent) {
    auto& badge = engine::CreateUiImage(parent, "Lock", {{0, 0.5f}, {84, 84}, {18, 0}}, Color::Rgb(0x8b93a8));
    badge.shape = UiShape::Ellipse;
    badge.outlineColor = Color::Rgb(0x5c637a);
    badge.outlineThickness = 5;
    auto& shackle = engine::CreateUiImage(badge.gameObject(), "Shackle", {{0.5f, 0.5f}, {34, 40}, {0, 11}},
                                          Color::Rgb(0xe9edf5));
    shackle.shape = UiShape::Ring;
    shackle.ringThickness = 7;
    auto& body = engine::CreateUiImage(badge.gameObject(), "Body", {{0.5f, 0.5f}, {46, 34}, {0, -10}},
                                       Color::Rgb(0xf4c542));
    body.cornerRadius = 7;
    body.outlineColor = Color::Rgb(0xb8860b);
    body.outlineThickness = 2;
    auto& keyhole = engine::CreateUiImage(body.gameObject(), "Keyhole", {{0.5f, 0.5f}, {9, 12}, {0, 2}},
                                          Color::Rgb(0x7a5a10));
    keyhole.shape = UiShape::Ellipse;
}

// With level 5 locked and level 4 open the hint names level 4. If level 4 is locked too, winning
// it is not yet possible, so the general hint is used. The level > 1 test keeps level 0 from being
// looked up.
[[nodiscard]] std::string UnlockHint(int level) {
    if (level > 1 && !Zestora::Scripts::MapScripts::LevelsMap::IsLevelLocked(level - 1))
        return "Win level " + std::to_string(level - 1) + " to open it";
    return "Win the levels before it to open it";
}

// Builds the popup's frame with empty "Body" and "Detail" labels; LevelNotLoaded finds them by
// these names, so rename them in both places.
void FillErrorPopup(GameObject& root, GameObject& card) {
    auto& popup = root.AddComponent<Tavorin::Scripts::Popups::TavorinPopup>();
    auto& badge =
        engine::CreateUiImage(card, "Sign", {{0.5f, 1}, {96, 96}, {0, -62}}, Color::Rgb(0xffd54f, 0.2f));
    badge.shape = UiShape::Ellipse;
    badge.outlineColor = Look::kGold;
    badge.outlineThickness = 4;
    Menus::Label(badge.gameObject(), "Mark", {{0.5f, 0.5f}, {60, 70}}, "!", 58, Look::kGold, true);
    auto& body = Menus::Label(card, "Body", {{0.5f, 1}, {400, 64}, {0, -176}}, "", 25);
    body.wrap = true;
    auto& detail = Menus::Label(card, "Detail", {{0.5f, 1}, {400, 130}, {0, -250}}, "", 20, Look::kSoftInk);
    detail.wrap = true;
    // Captures a handle rather than a reference, so a click that arrives after the popup is gone
    // ends quietly. Both buttons share this one action.
    auto close = [self = popup.handle<Tavorin::Scripts::Popups::TavorinPopup>()] {
        Tavorin::Scripts::Popups::TavorinPopup* p = self.get();
        if (!p) return;
        Zestora::Scripts::System::SoundBase::PlayClick(p->engine());
        p->Close(false);
    };
    Menus::CreateOkAndCloseButtons(card, "Back to map", close, 260);
}

}  // namespace

MapNotices& MapNotices::Build(GameObject& canvas) {
    // The component lives on the canvas and not on the note, so hiding the note does not switch
    // off the component that shows it again.
    auto& notices = canvas.AddComponent<MapNotices>();
    auto& pill = engine::CreateUiImage(canvas, "LockedNote", {{0.5f, 1}, {460, 116}, {0, -180}},
                                       Color::Rgb(0x2a1d5c, 0.95f));
    pill.cornerRadius = 32;
    pill.outlineColor = Look::kGold;
    pill.outlineThickness = 4;
    pill.shadowColor = Color::Rgb(0x000000, 0.45f);
    pill.shadowOffset = {0, -8};
    GameObject& root = pill.gameObject();
    // Gives Update one alpha for the pill, padlock and texts together.
    root.AddComponent<engine::UiGroup>();
    auto& button = root.AddComponent<engine::UiButton>();
    button.targetGraphic = pill.handle<engine::UiGraphic>();
    button.onClick.Add([self = notices.handle<MapNotices>()] {
        if (MapNotices* n = self.get()) n->DismissNote();
    });
    Padlock(root);
    auto& title = Menus::Label(root, "Title", {{0, 0.5f}, {320, 44}, {120, 18}}, "", 34, Look::kInk, true);
    title.align = engine::TextAlign::Left;
    title.outlineColor = Color::Rgb(0x1a0f3c);
    auto& hint = Menus::Label(root, "Hint", {{0, 0.5f}, {320, 32}, {120, -24}}, "", 22, Look::kSoftInk);
    hint.align = engine::TextAlign::Left;
    notices.note = root.handle();
    notices.noteTitle = title.handle<engine::UiText>();
    notices.noteHint = hint.handle<engine::UiText>();
    // Hidden until LevelLocked; Update returns early while the note is inactive.
    root.SetActive(false);
    return notices;
}

void MapNotices::RegisterTemplates(engine::Engine& engine) {
    // The name equals the last part of kErrorPopup, the path LevelNotLoaded opens, so the two have
    // to change together.
    Tavorin::Scripts::Popups::RegisterPopupTemplate(engine, "LevelErrorPop", FillErrorPopup);
}

void MapNotices::LevelLocked(int level) {
    GameObject* root = note.get();
    if (!root) return;
    engine::Log("Level " + std::to_string(level) + " is locked");
    if (engine::UiText* t = noteTitle.get()) t->text = "Level " + std::to_string(level) + " is locked";
    if (engine::UiText* t = noteHint.get()) t->text = UnlockHint(level);
    shownFor_ = 0;
    root->SetActive(true);
    // Applies the starting scale and alpha at once; otherwise the note could appear for a frame in
    // the nearly faded state its previous showing ended with.
    Update();
}

void MapNotices::LevelNotLoaded(int level) {
    auto* screen = Zestora::Scripts::System::IPopupScreen::instance;
    if (!screen) {
        engine::Log("MapNotices: no popup screen to tell that level " + std::to_string(level) +
                    " cannot be loaded");
        return;
    }
    // An empty answer means no specific problem was found, so the popup falls back to a general
    // sentence instead of a blank detail.
    std::string problem = LevelProblem(engine().assets(), level);
    if (problem.empty()) problem = "There is no level file for it.";
    // The number and the reason are captured by value, so the callback does not depend on this
    // function's locals still existing when it runs.
    screen->OpenPopupByPath(kErrorPopup, [level, problem](GameObject& popup) {
        // This title is a whole sentence, so it is allowed to shrink to fit the ribbon.
        if (GameObject* title = popup.Find("Card/Ribbon/Title"))
            if (auto* text = title->GetComponent<engine::UiText>()) text->shrinkToFit = true;
        Menus::SetText(popup, "Card/Ribbon/Title", "Level " + std::to_string(level) + " won't open");
        Menus::SetText(popup, "Card/Body", "Its level file cannot be read, so it cannot be played.");
        Menus::SetText(popup, "Card/Detail", problem);
    });
}

void MapNotices::DismissNote() {
    // Jumps the clock to the start of the fade. The max matters for a tap during the fade: at 2.6
    // seconds it keeps 2.6 rather than going back to 2.4 and brightening the note again.
    shownFor_ = std::max(shownFor_, kNoteSeconds);
}

void MapNotices::Update() {
    GameObject* root = note.get();
    if (!root || !root->activeSelf()) return;
    // Unscaled time keeps the note moving even when game time is slowed or stopped.
    shownFor_ += engine().clock().unscaledDeltaTime();
    const float in = std::min(1.0f, shownFor_ / kPopInSeconds);
    // Stays 0 up to 2.4 seconds, is 0.5 at 2.575 and reaches 1 at 2.75, where the note is hidden.
    const float out = std::clamp((shownFor_ - kNoteSeconds) / kFadeSeconds, 0.0f, 1.0f);
    if (out >= 1) {
        root->SetActive(false);
        return;
    }
    // Grows from 0.85 to 1; the OutBack curve overshoots a little before it settles.
    const float scale = 0.85f + 0.15f * engine::Evaluate(engine::Ease::OutBack, in);
    root->transform().localScale({scale, scale, 1});
    // Opacity rises twice as fast as the pop-in, so the note is fully opaque after 0.1 of the 0.2
    // seconds. The second factor takes it back to 0 during the fade.
    if (auto* group = root->GetComponent<engine::UiGroup>())
        group->alpha = std::min(in * 2, 1.0f) * (1 - out);
}

}  // namespace app
