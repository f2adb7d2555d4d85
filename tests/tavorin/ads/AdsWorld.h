#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/sdk/fakes/FakeAdNetwork.h"
#include "zestora/core/IRemoteConfig.h"

namespace adstest {

// The remote configuration as the advertising sees it, switched by the test.
class FakeGate final : public Zestora::Scripts::Core::IRemoteConfig {
public:
    bool allow = true;
    int mapChecks = 0;
    engine::SubscriberList<> allowed;

    bool canShowAds() override { return allow; }
    engine::SubscriberList<>* notAuditEvent() override { return &allowed; }
    void OnMapCheck() override { ++mapChecks; }
};

// One run with every advert manager in its scene, the scriptable ad network behind them, a
// wallet and a life shop registered with the menus. Build() loads the scene (again: a second
// scene with the same managers).
class AdsWorld {
public:
    AdsWorld();
    ~AdsWorld();
    AdsWorld(const AdsWorld&) = delete;
    AdsWorld& operator=(const AdsWorld&) = delete;

    bool isTest = true;
    int lives = 2;

    void Build();
    void Frame() { engine_->Frame(); }

    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    [[nodiscard]] engine::FakeAdNetwork& ads() { return *ads_; }
    [[nodiscard]] FakeGate& gate() { return gate_; }
    // The newest advert of a unit; fails the test when there is none.
    [[nodiscard]] engine::FakeAd& Last(const std::string& unit);
    // "InnerLoaded" / "InnerClosed" as heard on the named-event bus, in order.
    std::vector<std::string> events;

    static constexpr const char* kFailProd = "fail-prod";
    static constexpr const char* kFailTest = "fail-test";
    static constexpr const char* kInner = "inner-prod";
    static constexpr const char* kLifeVideo = "life-video";
    static constexpr const char* kBanner = "banner";

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::FakeAdNetwork* ads_ = nullptr;
    FakeGate gate_;
    engine::Subscription loadedEvent_, closedEvent_;
};

}  // namespace adstest
