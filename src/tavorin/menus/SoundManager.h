#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/ui/UiSlider.h"

namespace Tavorin::Scripts::Menus {

// The volume slider: everything heard follows it, and its position is stored as "sound_on".
class SoundManager : public engine::Component {
public:
    static constexpr const char* kSoundButtonPath = "SoundButton/Button";

    engine::Handle<engine::UiSlider> m_soundSlider;
    engine::Handle<engine::GameObject> m_soundButton;

    void Start() override;
    void SwitchSound();
};

}  // namespace Tavorin::Scripts::Menus
