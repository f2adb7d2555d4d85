/*
 * Keeps a single looping voice alive: the first frame and two LevelManager events all ask for it,
 * and the held voice id stops them from stacking loops.
 */
#include "zestora/system/MusicBase.h"

#include "engine/Engine.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"

namespace Zestora::Scripts::System {

using Core::LevelManager;

bool MusicBase::IsPlaying() const {
    return voice_.valid() && engine().audio().IsPlaying(voice_);
}

void MusicBase::PlayMusic() {
    if (IsPlaying()) return;
    if (const engine::AudioClip* clip = engine().audio().FindClip(music))
        voice_ = engine().audio().Play(*clip, true, 1.f, kMixerLevel);
}

void MusicBase::OnEnable() {
    onMapState_ = LevelManager::OnMapState.Subscribe([this] { PlayMusic(); });
    onEnterGame_ = LevelManager::OnEnterGame.Subscribe([this] { PlayMusic(); });
}

void MusicBase::OnDisable() {
    onMapState_ = {};
    onEnterGame_ = {};
}

void MusicBase::Start() {
    // The level goes in before this call to PlayMusic, which does nothing if an event already
    // started the loop.
    engine().audio().mixer().SetFloat(kMixerLevel,
                                      static_cast<float>(engine().prefs().GetInt(Core::PrefKeys::Music, 1)));
    PlayMusic();
}

void MusicBase::OnDestroy() {
    // A loop has no end of its own, so it must be stopped here.
    if (voice_.valid()) engine().audio().Stop(voice_);
    voice_ = {};
}

}  // namespace Zestora::Scripts::System
