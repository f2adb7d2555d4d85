/*
 * Sends named effects to the engine's mixer, through the service when one lives and directly
 * otherwise; a name without a clip stays silent.
 */
#include "zestora/system/SoundBase.h"

#include "engine/Engine.h"
#include "zestora/core/PrefKeys.h"

namespace Zestora::Scripts::System {

void SoundBase::Start() {
    engine().audio().mixer().SetFloat(kMixerLevel,
                                      static_cast<float>(engine().prefs().GetInt(Core::PrefKeys::Sound, 1)));
}

void SoundBase::PlayOneShot(const std::string& clip) {
    // The callback runs before the lookup, so it also hears names that have no clip.
    if (onPlayed) onPlayed(clip);
    if (const engine::AudioClip* found = engine().audio().FindClip(clip))
        engine().audio().PlayOneShot(*found, 1.f, kMixerLevel);
}

void SoundBase::PlayClick(engine::Engine& engine) {
    Play(engine, Instance ? Instance->click : std::string("click"));
}

void SoundBase::Play(engine::Engine& engine, const std::string& clip) {
    if (Instance) {
        Instance->PlayOneShot(clip);
        return;
    }
    // Same volume and mixer level as the service, but onPlayed is not told.
    if (const engine::AudioClip* found = engine.audio().FindClip(clip))
        engine.audio().PlayOneShot(*found, 1.f, kMixerLevel);
}

}  // namespace Zestora::Scripts::System
