/*
 * Folds the settings buttons in and out, flips sound and music, and leads back to the map. Start
 * hides the group and draws both switches from the preferences; a click on either switch then goes
 * through Switch, which changes the mixer, the pictures and the preference in one go. The stored
 * mixer level doubles as the flag: above 0 is on.
 */
#include "tavorin/menus/LevelSettingManager.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "tavorin/loading/MapSwitcher.h"
#include "zestora/system/MusicBase.h"
#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::Menus {

using Zestora::Scripts::System::MusicBase;
using Zestora::Scripts::System::SoundBase;

void ShowSwitch(const engine::Handle<engine::GameObject>& off, const engine::Handle<engine::GameObject>& on,
                bool isOn) {
    if (engine::GameObject* o = off.get()) o->SetActive(!isOn);
    if (engine::GameObject* o = on.get()) o->SetActive(isOn);
}

void LevelSettingManager::Start() {
    if (engine::GameObject* group = settingBtnGroup.get()) group->SetActive(false);
    showSettingPanel = false;
    // A key that was never stored reads as 0 and so shows as off.
    ShowSwitch(SoundBtnCloseSprite, SoundBtnCloseOpen, engine().prefs().GetInt(PrefKeys::Sound, 0) > 0);
    ShowSwitch(MusicBtnCloseSprite, MusicBtnCloseOpen, engine().prefs().GetInt(PrefKeys::Music, 0) > 0);
}

void LevelSettingManager::LevelSettingBtnOnClick() {
    SoundBase::PlayClick(engine());
    showSettingPanel = !showSettingPanel;
    if (engine::GameObject* group = settingBtnGroup.get()) group->SetActive(showSettingPanel);
}

void LevelSettingManager::Switch(const char* key, const char* level,
                                 const engine::Handle<engine::GameObject>& off,
                                 const engine::Handle<engine::GameObject>& on) {
    engine::Mixer& mixer = engine().audio().mixer();
    const bool wasOn = engine().prefs().GetInt(key, 0) > 0;
    mixer.SetFloat(level, static_cast<float>(wasOn ? kOffDb : kOnDb));
    ShowSwitch(off, on, !wasOn);
    // Starts as the level just asked for, so there is a defined value to store even if GetFloat
    // leaves it untouched.
    float reported = static_cast<float>(wasOn ? kOffDb : kOnDb);
    if (!mixer.GetFloat(level, reported))
        engine::Log(std::string("LevelSettingManager: the mixer has no ") + level);
    // Rounded, since a plain cast would turn a reported 0.99 into 0, which reads as off. From a
    // stored 1, the click asks for -80 and stores what the mixer reports; -80 is not above 0, so
    // the next click goes back to 1.
    engine().prefs().SetInt(key, static_cast<int>(std::lround(reported)));
    engine().prefs().Save();
}

void LevelSettingManager::SoundBtnOnClick() {
    Switch(PrefKeys::Sound, SoundBase::kMixerLevel, SoundBtnCloseSprite, SoundBtnCloseOpen);
}

void LevelSettingManager::MusicBtnOnClick() {
    Switch(PrefKeys::Music, MusicBase::kMixerLevel, MusicBtnCloseSprite, MusicBtnCloseOpen);
}

void LevelSettingManager::BackBtnOnClick() {
    BackToMap();
}

void LevelSettingManager::BackToMap() {
    SoundBase::PlayClick(engine());
    engine::Log("BackToMap");
    // The clock is the engine's, so a scale changed during the level could otherwise carry over
    // into the map.
    engine().clock().timeScale(1);
    gameObject().SetActive(false);
    Loading::MapSwitcher::LoadMapScene(engine());
}

}  // namespace Tavorin::Scripts::Menus
