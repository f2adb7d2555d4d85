#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"

namespace Zestora::Scripts::System {

// The sound-effects service: the named clips the game plays, all through the mixer level
// "SoundVolume". On its first frame it sets that level from the stored "Sound" switch (dB).
class SoundBase : public engine::Component {
public:
    static inline SoundBase* Instance = nullptr;
    static constexpr const char* kMixerLevel = "SoundVolume";

    std::string click = "click";
    std::string cash = "cash";
    std::string wrongMatch = "wrongMatch";
    std::string noMatch = "noMatch";
    std::string timeOut = "timeOut";
    std::string strippedExplosion = "strippedExplosion";
    std::string colorBombExpl = "colorBombExpl";
    std::string explosion2 = "explosion2";
    std::string boostBomb = "boostBomb";
    std::string boostColorReplace = "boostColorReplace";
    std::string destroyPackage = "destroyPackage";
    std::string match = "match";
    std::string fall = "fall";
    std::string swap = "swap";
    // Level-complete fanfares; the win presentation plays the second.
    std::vector<std::string> complete{"complete1", "complete2"};

    // Test seam: told of every clip name played.
    std::function<void(const std::string&)> onPlayed;

    void PlayOneShot(const std::string& clip);
    // The click every button handler starts with; works without a sound service too.
    static void PlayClick(engine::Engine& engine);
    // Plays `clip` on the service when there is one, else straight on the engine's audio.
    static void Play(engine::Engine& engine, const std::string& clip);

    void Start() override;

private:
    engine::InstanceSlot<SoundBase> slot_{Instance, this};

    static inline const engine::RunStatics::Hook statics_{"SoundBase", Instance};
};

}  // namespace Zestora::Scripts::System
