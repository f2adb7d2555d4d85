#pragma once
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/sdk/fakes/FakeAdNetwork.h"
#include "tavorin/ads/AdsWorld.h"
#include "zestora/core/LevelManager.h"

namespace flowtest {

// The real "game" scene as the game builds it (map, menus, every advert placement), headless on
// the virtual clock, with the scriptable ad network behind the placements, a device with network
// and the remote configuration switched by the test. Level 0 opens the map; a level above 0
// starts that level.
class AdvertGame {
public:
    explicit AdvertGame(int level, bool isEditor = false);
    ~AdvertGame();
    AdvertGame(const AdvertGame&) = delete;
    AdvertGame& operator=(const AdvertGame&) = delete;

    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    [[nodiscard]] engine::FakeAdNetwork& ads() { return *ads_; }
    [[nodiscard]] adstest::FakeGate& gate() { return gate_; }
    [[nodiscard]] Zestora::Scripts::Core::LevelManager& lm() {
        return *Zestora::Scripts::Core::LevelManager::THIS;
    }
    // The newest advert of a placement of "Configs/Ads" (its test unit); null when none.
    [[nodiscard]] engine::FakeAd* Last(const std::string& placement);
    // Runs frames until the state holds; false after `maxFrames`.
    bool RunUntilState(Zestora::Scripts::Core::GameState state, int maxFrames = 900);

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::FakeAdNetwork* ads_ = nullptr;
    adstest::FakeGate gate_;
};

}  // namespace flowtest
