/*
 * Builds the game scene with its menus for the menu tests and offers helpers that show a menu,
 * press a button or play on into the level. The constructor writes the assets and sets the hooks
 * before BuildGameScene, so that the build finds them in place. From then on the world records
 * what the menus cause: game states in the flow world, clips in played and map trips in mapLoads.
 * Tests compare these records with the expected outcome.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ui/UiButton.h"
#include "engine/render/ui/UiImage.h"
#include "engine/render/ui/UiText.h"
#include "flows/FlowWorld.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/menus/AnimationEventManager.h"
#include "zestora/menus/BuildLevelMenus.h"
#include "zestora/menus/MenuPopup.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/SoundBase.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace menutest {

using flowtest::GameState;
using flowtest::LevelManager;
namespace Core = Zestora::Scripts::Core;
namespace Menus = Zestora::Scripts::Menus;

// Each row is the row above moved one place to the left, so no two neighbours across or down share
// a digit and the board starts without a ready match.
inline const std::vector<std::string> kStill = {".0 .1 .2 .3", ".1 .2 .3 .0", ".2 .3 .0 .1", ".3 .0 .1 .2"};

// The headless game scene with the real menus, a sound service that notes every clip, a gem shop
// stand-in in the registry and a recorded trip to the map.
class MenuWorld {
public:
    explicit MenuWorld(nlohmann::json level = flowtest::FlowWorld::Level({kStill})) {
        w.WriteAsset("Levels/Level_1", level);
        // Three boosts are listed, but "Nope" is not a known type, so a reader that drops it ends
        // up with two.
        w.WriteAsset("Configs/Shop", {{"lifeRefillPrice", 25},
                                      {"boosts",
                                       {{{"type", "Bomb"}, {"price", 40}, {"count", 2}, {"title", "Bomb"}},
                                        {{"type", "Packages"}, {"price", 15}, {"count", 3}},
                                        {{"type", "Nope"}, {"price", 1}}}}});
        // The hook is a static of MenuPopup, so the world that set it last gets the calls. Here a
        // trip to the map is only counted.
        Menus::MenuPopup::loadMapScene = [this](engine::Engine&) { ++mapLoads; };
        w.onBuild = [this](engine::Scene& scene) {
            engine::GameObject* canvas = scene.Find("CanvasGlobal");
            Menus::BuildLevelMenus(w.engine(), *canvas);
            gemsShop = &scene.CreateObject("GemsShop", &canvas->transform());
            // Starts hidden, so that finding it active later proves that a menu opened it.
            gemsShop->SetActive(false);
            Zestora::Scripts::System::MenuReference::THIS->GemsShop = gemsShop->handle();
            auto& sound = scene.CreateObject("SoundBase").AddComponent<Zestora::Scripts::System::SoundBase>();
            sound.onPlayed = [this](const std::string& clip) { played.push_back(clip); };
        };
        w.BuildGameScene();
        w.prefs().SetInt(PrefKeys::OpenLevel, 1);
        w.engine().RunFrames(2);
    }

    [[nodiscard]] static Zestora::Scripts::System::MenuReference& menus() {
        return *Zestora::Scripts::System::MenuReference::THIS;
    }
    [[nodiscard]] static Core::InitScript& wallet() { return *Core::InitScript::Instance; }

    // Presses the button at `path` below `root` and lets the closing animation finish.
    void Press(engine::GameObject& root, const std::string& path) {
        // A failed ASSERT leaves only this helper, not the calling test, so the test goes on after
        // a wrong path.
        engine::GameObject* obj = root.Find(path);
        ASSERT_NE(obj, nullptr) << path;
        auto* button = obj->GetComponent<engine::UiButton>();
        ASSERT_NE(button, nullptr) << path;
        // Cleared right before the click, so the first entry afterwards is the first clip of this
        // very press.
        played.clear();
        button->OnClick();
        ASSERT_FALSE(played.empty()) << path << " played nothing";
        EXPECT_EQ(played.front(), "click") << path << " must click first";
        w.engine().RunSeconds(0.4);
    }
    void Show(engine::GameObject& menu) {
        menu.SetActive(true);
        w.engine().RunSeconds(0.4);
    }
    // Plays level 1 up to the point where the player may move.
    void PlayToPlaying() {
        w.lm().gameStatus(GameState::PrepareGame);
        ASSERT_TRUE(w.engine().RunUntil([&] { return w.lm().gameStatus() == GameState::Playing; }, 1200));
    }
    // A start equal to the current length gives an empty list, which is how tests show that no
    // state was set. It must not be larger than the length.
    [[nodiscard]] std::vector<GameState> StatesSince(std::size_t from) const {
        return {w.states.begin() + static_cast<std::ptrdiff_t>(from), w.states.end()};
    }

    flowtest::FlowWorld w;
    std::vector<std::string> played;
    engine::GameObject* gemsShop = nullptr;
    int mapLoads = 0;
};

}  // namespace menutest
