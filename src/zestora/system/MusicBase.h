#pragma once
#include <string>

#include "engine/audio/VoiceId.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "engine/events/Subscription.h"

namespace Zestora::Scripts::System {

// The music service: one looping phrase through the mixer level "MusicVolume", set on the first
// frame from the stored "Music" switch (dB). The loop belongs to the scene: it stops with it.
class MusicBase : public engine::Component {
public:
    static inline MusicBase* Instance = nullptr;
    static constexpr const char* kMixerLevel = "MusicVolume";

    std::string music = "music";

    [[nodiscard]] bool IsPlaying() const;
    // Starts the loop unless it is already playing.
    void PlayMusic();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::VoiceId voice_;
    engine::Subscription onMapState_;
    engine::Subscription onEnterGame_;
    engine::InstanceSlot<MusicBase> slot_{Instance, this};

    static inline const engine::RunStatics::Hook statics_{"MusicBase", Instance};
};

}  // namespace Zestora::Scripts::System
