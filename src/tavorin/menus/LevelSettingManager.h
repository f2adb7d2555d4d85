#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tavorin::Scripts::Menus {

// The level's fold-out settings: sound effects and music on or off (stored as the mixer level in
// dB that the mixer reports: 1 on, -80 off) and the way back to the map.
class LevelSettingManager : public engine::Component {
public:
    static constexpr int kOnDb = 1;
    static constexpr int kOffDb = -80;

    engine::Handle<engine::GameObject> settingBtnGroup;
    bool showSettingPanel = false;
    engine::Handle<engine::GameObject> SoundBtn, MusicBtn;
    // Pictures of the off state and of the on state (children of the buttons).
    engine::Handle<engine::GameObject> SoundBtnCloseSprite, MusicBtnCloseSprite;
    engine::Handle<engine::GameObject> SoundBtnCloseOpen, MusicBtnCloseOpen;

    void Start() override;
    void LevelSettingBtnOnClick();
    void SoundBtnOnClick();
    void MusicBtnOnClick();
    void BackBtnOnClick();
    void BackToMap();

private:
    // Flips the switch `key` through the mixer level `level`; shows the matching picture.
    void Switch(const char* key, const char* level, const engine::Handle<engine::GameObject>& off,
                const engine::Handle<engine::GameObject>& on);
};

// Shows `on` and hides `off` when `isOn`, the other way round otherwise.
void ShowSwitch(const engine::Handle<engine::GameObject>& off, const engine::Handle<engine::GameObject>& on,
                bool isOn);

}  // namespace Tavorin::Scripts::Menus
