/*
 * Boots the game scene in a private engine with a fake ad network, so that tests can look at the
 * ads shown and run frames until the game reaches a given state.
 */
#include "flows/AdvertGame.h"

#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "support/FreshStatics.h"
#include "tavorin/ads/AdsConfig.h"
#include "zestora/core/IRemoteConfig.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/menus/AnimationEventManager.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace flowtest {

namespace {}  // namespace

AdvertGame::AdvertGame(int level, bool isEditor) {
    // Static state is shared by the whole process, so it is reset before the engine is built.
    testsupport::FreshStatics::Reset();
    engine_ = std::make_unique<engine::Engine>();
    engine_->app().SetEditor(isEditor);
    auto network = std::make_unique<engine::FakeAdNetwork>();
    // The plain pointer is taken before the move, which hands ownership to the services; it is
    // valid only while they keep the network.
    ads_ = network.get();
    engine_->services().SetAds(std::move(network));
    engine_->net().SetReachabilityOverride(engine::Reachability::ReachableViaLocalArea);
    engine_->prefs().SetInt(PrefKeys::OpenLevel, 1);
    engine_->input().Resize({540, 960});
    app::RegisterGame(*engine_, Zestora::Scripts::Core::LevelRequest{level});
    engine_->LoadSceneNow("game");
    Zestora::Scripts::Core::IRemoteConfig::instance = &gate_;
    engine_->RunFrames(2);
}

AdvertGame::~AdvertGame() {
    // The engine goes first, so its teardown still runs against the statics it used.
    engine_.reset();
    testsupport::FreshStatics::Reset();
}

engine::FakeAd* AdvertGame::Last(const std::string& placement) {
    // Translates the placement name to its test ad id, the key the fake network is searched by.
    const auto config = Tavorin::Scripts::Ads::AdsConfig::Load(engine_->assets());
    return ads_->Last(config.Units(placement).testAdsId);
}

bool AdvertGame::RunUntilState(Zestora::Scripts::Core::GameState state, int maxFrames) {
    return engine_->RunUntil(
        [this, state] { return Zestora::Scripts::Core::LevelManager::GetGameStatus() == state; }, maxFrames);
}

}  // namespace flowtest
