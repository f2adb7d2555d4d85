/*
 * Runs the settings popup: the avatar toggles store the choice and update the popup's pictures and
 * the live map avatar, while the buttons close the popup, leave for the map or restart the
 * tutorials. Start subscribes to the toggles before it switches on the stored one, so a change
 * raised by that step takes the same path as the player's own choice.
 */
#include "tavorin/menus/SetttingPanelPop.h"

#include "engine/Engine.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "tavorin/loading/MapSwitcher.h"
#include "tavorin/menus/PlayerAvatar.h"
#include "zestora/core/LevelManager.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::Menus {

using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void SetttingPanelPop::Start() {
    TavorinPopup::Start();
    toggleSubscriptions_.clear();
    for (const auto& handle : Toggles) {
        engine::UiToggle* toggle = handle.get();
        if (!toggle) continue;
        // The handle is captured instead of the pointer, so a toggle destroyed in the meantime is
        // noticed. Only switching on counts as a choice.
        toggleSubscriptions_.push_back(toggle->onValueChanged.Subscribe([this, handle](bool on) {
            if (engine::UiToggle* t = handle.get(); t && on) OnToggleValueChanged(*t);
        }));
    }
    Show(infoBtn, LevelManager::GetGameStatus() == GameState::Map);
    // Any stored value but 0 picks entry 1, and a missing key picks entry 0; the size check covers
    // a shorter list.
    const std::size_t chosen = engine().prefs().GetInt(PrefKeys::HeadImg, 0) != 0 ? 1 : 0;
    if (chosen < Toggles.size())
        if (engine::UiToggle* toggle = Toggles[chosen].get()) toggle->isOn(true);
}

void SetttingPanelPop::OnToggleValueChanged(engine::UiToggle& isOn) {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    // The choice is told by the object's name, not its place in the list, so renaming the first
    // toggle in the scene would make both store 1.
    const bool first = isOn.gameObject().name() == kFirstToggle;
    engine().prefs().SetInt(PrefKeys::HeadImg, first ? 0 : 1);
    engine().prefs().Save();
    Show(nvSprite, first);
    Show(NanSprite, !first);
    if (PlayerAvatar* avatar = PlayerAvatar::THIS) avatar->Show(first);
    // The two toggles are one choice.
    for (const auto& handle : Toggles)
        if (engine::UiToggle* other = handle.get(); other && other != &isOn)
            other->SetIsOnWithoutNotify(false);
}

void SetttingPanelPop::PanelClose() {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    if (engine::Animator* anim = animator.get()) anim->SetTrigger("Close");
    Close(true);
}

void SetttingPanelPop::BackBtnOnClick() {
    PanelClose();
    engine::Engine& e = engine();
    e.clock().timeScale(1);
    // Without a LevelManager the state change is skipped, but the map scene is loaded either way.
    if (LevelManager* lm = LevelManager::THIS) lm->gameStatus(GameState::Map);
    Loading::MapSwitcher::LoadMapScene(e);
}

void SetttingPanelPop::InfoBttnOnClick() {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    Close(false);
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    if (engine::GameObject* tutorials = menus ? menus->Tutorials.get() : nullptr) {
        // Switched off first because activating an object that is already active would not enable
        // it afresh, and the pages would not start over.
        tutorials->SetActive(false);
        tutorials->SetActive(true);
    }
}

}  // namespace Tavorin::Scripts::Menus
