/*
 * Ties the volume slider to the engine's listener volume and to a stored value. Start puts the
 * slider at the stored position; SwitchSound applies and stores the current position and swaps the
 * button's two pictures.
 */
#include "tavorin/menus/SoundManager.h"

#include <cmath>

#include "engine/Engine.h"
#include "tavorin/common/TavorinPrefKeys.h"

namespace Tavorin::Scripts::Menus {

void SoundManager::Start() {
    if (!m_soundSlider)
        m_soundSlider = gameObject().GetComponent<engine::UiSlider>()->handle<engine::UiSlider>();
    if (engine::UiSlider* slider = m_soundSlider.get())
        slider->value(static_cast<float>(engine().prefs().GetInt(PrefKeys::SoundOn, 0)));
    if (engine::GameObject* button = gameObject().scene().Find(kSoundButtonPath))
        m_soundButton = button->handle();
}

void SoundManager::SwitchSound() {
    engine::UiSlider* slider = m_soundSlider.get();
    if (!slider) return;
    engine().audio().listenerVolume(slider->value());
    // Stored as the nearest whole number: 0.99 becomes 1, where a plain cast would give 0.
    engine().prefs().SetInt(PrefKeys::SoundOn, static_cast<int>(std::lround(slider->value())));
    if (engine::GameObject* button = m_soundButton.get()) {
        // The button's two pictures: "On" and "Off".
        engine::GameObject* on = button->Find("On");
        engine::GameObject* off = button->Find("Off");
        if (on && off) {
            // Read before either picture changes, so both new states come from one value and end
            // up opposite, even if the two began alike.
            const bool wasOn = on->activeSelf();
            on->SetActive(!wasOn);
            off->SetActive(wasOn);
        }
    }
}

}  // namespace Tavorin::Scripts::Menus
