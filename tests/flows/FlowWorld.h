#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "zestora/core/IAdsCoordinator.h"
#include "zestora/core/IAnalyticsManager.h"
#include "zestora/core/IBoostTutorial.h"
#include "zestora/core/IContinueOffer.h"
#include "zestora/core/IInterstitial.h"
#include "zestora/core/ILevelChest.h"
#include "zestora/core/LevelManager.h"
#include "zestora/level/AI.h"

namespace flowtest {

using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;

// The move finder without its search: counts the searches the controller starts.
class CountingAI : public Zestora::Scripts::Level::AI {
public:
    int searches = 0;
    engine::Task CheckPossibleCombines() override;
};

// The boost tutorial on a level without tutorial: play starts at once.
class PlayingTutorial : public Zestora::Scripts::Core::IBoostTutorial {
public:
    int checks = 0;
    void Check() override;
    void HideTavTutorial() override {}
};

class FakeInterstitial : public Zestora::Scripts::Core::IInterstitial {
public:
    bool loaded = false;
    int shown = 0;
    bool isLoaded() override { return loaded; }
    void ShowAds() override { ++shown; }
};

class FakeContinueOffer : public Zestora::Scripts::Core::IContinueOffer {
public:
    int shown = 0;
    void ShowPanel() override { ++shown; }
};

class FakeAds : public Zestora::Scripts::Core::IAdsCoordinator {
public:
    int gaming = 0, map = 0;
    void OnGamingAdsCheck() override { ++gaming; }
    void OnMapAdsCheck() override { ++map; }
};

class FakeAnalytics : public Zestora::Scripts::Core::IAnalyticsManager {
public:
    std::vector<std::string> events;
    void PlayLevelOnClick(int n) override { events.push_back("start " + std::to_string(n)); }
    void WinLevel(int n) override { events.push_back("win " + std::to_string(n)); }
    void LostLevel(int n) override { events.push_back("lost " + std::to_string(n)); }
};

// One headless game: a temporary asset folder with fixture levels, an engine on the virtual
// clock and the "game" scene with the controller, the wallet and the menus.
class FlowWorld {
public:
    FlowWorld();
    ~FlowWorld();
    FlowWorld(const FlowWorld&) = delete;
    FlowWorld& operator=(const FlowWorld&) = delete;

    // Writes <assets>/<path>.json; call before the scene is built.
    void WriteAsset(const std::string& path, const nlohmann::json& content);
    // A MOVES level with one field per entry of `fields` (rows of cell codes) and one colour target.
    static nlohmann::json Level(const std::vector<std::vector<std::string>>& fields, int limit = 10,
                                int colors = 4, int targetCount = 5);

    // Registers and loads the "game" scene (the first frame has not run yet).
    void BuildGameScene();

    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    [[nodiscard]] LevelManager& lm() { return *LevelManager::THIS; }
    [[nodiscard]] engine::Prefs& prefs() { return engine_->prefs(); }
    [[nodiscard]] CountingAI& ai() { return *ai_; }

    // States written since the scene was built, in order.
    std::vector<GameState> states;

    PlayingTutorial tutorial;
    FakeInterstitial interstitial;
    FakeContinueOffer continueOffer;
    FakeAds ads;
    FakeAnalytics analytics;
    // Runs at the end of every build of the "game" scene (also after a reload), for extra objects.
    std::function<void(engine::Scene&)> onBuild;
    // The wallet's rate prompt (inactive until shown).
    engine::GameObject* ratePrompt = nullptr;

private:
    void Build(engine::Scene& scene);

    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
    CountingAI* ai_ = nullptr;
};

}  // namespace flowtest
