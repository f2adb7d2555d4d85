/*
 * Opens the game scene on the level map and checks the road, the scrolling, the starting view and
 * the settings popup. The fixture prepares the assets and the stored player first, then loads the
 * scene and runs a few frames, so each test starts from a map already built. The tests then read
 * the map through its static entry points, such as LevelsMap::GetMapLevels and MapScreen::THIS.
 * Those statics outlive an engine, so they are reset both before an engine is made and after it is
 * destroyed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "app/MapHud.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/UiToggle.h"
#include "support/FreshStatics.h"
#include "tavorin/menus/PlayerAvatar.h"
#include "tavorin/menus/SetttingPanelPop.h"
#include "tavorin/popups/MapScreen.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/level/LoadingManager.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/map/MapCamera.h"
#include "zestora/map/WaypointsMover.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTime.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

namespace Map = Zestora::Scripts::MapScripts;
using Tavorin::Scripts::Menus::SetttingPanelPop;
using Tavorin::Scripts::Popups::MapScreen;

// The size handed to the input, which is also the one the on-screen limits below are measured
// against.
constexpr float kWidth = 540, kHeight = 960;

// The "game" scene on a copy of the shipped assets with `levels` level files, seen by a returning
// player whose stored stars are `stars` (level 1 first), in a portrait view.
class MapSceneTest : public ::testing::Test {
protected:
    // Some tests call this by hand between cases, and GoogleTest calls it again at the end. The
    // second call does no harm: the engine pointer is already null and removing a missing
    // directory does nothing. The engine goes before the statics are reset, so none of its objects
    // outlive the state they were built with.
    void TearDown() override {
        engine_.reset();
        testsupport::FreshStatics::Reset();
        std::error_code ignored;
        // The root is set by Open alone. A test that calls OpenOn directly leaves it empty, and
        // this check is what keeps the assets it was given from being deleted.
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }

    void Open(int levels, const std::vector<int>& stars = {}) {
        static int counter = 0;
        // The process id separates test programs running at once, and the counter separates the
        // maps opened within one of them.
        root_ = std::filesystem::temp_directory_path() /
                ("tavorin-map-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(root_);
        std::filesystem::copy(engine::Assets::FindDefaultRoot(), root_,
                              std::filesystem::copy_options::recursive);
        // The shipped levels are cleared out so that the number of buttons depends on the argument
        // alone. The new files hold just an empty object, since these tests need the levels to
        // exist but do not play them.
        std::filesystem::remove_all(root_ / "Levels");
        std::filesystem::create_directories(root_ / "Levels");
        for (int n = 1; n <= levels; ++n)
            std::ofstream(root_ / "Levels" / ("Level_" + std::to_string(n) + ".json")) << "{}";
        OpenOn(root_, stars);
    }
    // The order matters: old statics go before the new engine is made, and the stored values are
    // written before the scene loads, so the map is built for that player. The request is left
    // empty, so no level is asked for and the map opens.
    void OpenOn(const std::filesystem::path& assets, const std::vector<int>& stars) {
        testsupport::FreshStatics::Reset();
        engine::EngineOptions options;
        options.assetsRoot = assets;
        engine_ = std::make_unique<engine::Engine>(options);
        engine_->prefs().SetInt(PrefKeys::OpenLevel, 1);
        // Today's daily reward already taken.
        engine_->prefs().SetString(PrefKeys::DateReward,
                                   Zestora::Scripts::System::DateTimeText::Format(
                                       Zestora::Scripts::System::ServerTime::DeviceNow()));
        for (std::size_t i = 0; i < stars.size(); ++i) {
            char key[48];
            // The stars are counted from index 0 but levels from 1, padded to three digits: the
            // first entry goes to "Level.001.StarsCount".
            std::snprintf(key, sizeof key, "Level.%03d.StarsCount", static_cast<int>(i) + 1);
            engine_->prefs().SetInt(key, stars[i]);
        }
        engine_->input().Resize({kWidth, kHeight});
        app::RegisterGame(*engine_, {});
        engine_->LoadSceneNow("game");
        engine_->RunFrames(3);
    }
    // Where the centre of level `number`'s button is drawn, in screen pixels from the top.
    [[nodiscard]] engine::Vector2 OnScreen(int number) const {
        // A missing level or camera gives (-1, -1), which lies off the screen and so fails the
        // range checks made on the result.
        const Map::MapLevel* level = Map::LevelsMap::GetLevel(number);
        const engine::Camera* camera = engine_->graphics().mainCamera;
        return level && camera ? camera->WorldToScreenPoint(level->transform().position().xy())
                               : engine::Vector2{-1, -1};
    }
    // The press and the release each get a frame of their own, so the scene sees the button held
    // on one frame and let go on the next.
    void Tap(engine::Vector2 at) {
        engine_->input().PointerDown(at);
        engine_->RunFrames(1);
        engine_->input().PointerUp(at);
        engine_->RunFrames(1);
    }

    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(MapSceneTest, OneButtonPerLevelFileAlongAWindingRoad) {
    // Three levels are too few to show a winding road, so with them only the count, the order and
    // the climb are checked. The shape is judged on 45.
    for (const int levels : {3, 45}) {
        Open(levels);
        const std::vector<Map::MapLevel*> buttons = Map::LevelsMap::GetMapLevels();
        ASSERT_EQ(static_cast<int>(buttons.size()), levels);
        Map::LevelsMap* map = Map::LevelsMap::_instance;
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(static_cast<int>(map->WaypointsMover->Path.Waypoints.size()), levels);
        float lowest = 1e9f, highest = -1e9f;
        int turns = 0;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->Number, static_cast<int>(i) + 1);
            const engine::Vector2 at = buttons[i]->transform().position().xy();
            lowest = std::min(lowest, at.x);
            highest = std::max(highest, at.x);
            if (i >= 1) {
                EXPECT_GT(at.y, buttons[i - 1]->transform().position().y) << "the road climbs";
            }
            if (i >= 2) {
                const float before =
                    buttons[i - 1]->transform().position().x - buttons[i - 2]->transform().position().x;
                const float after = at.x - buttons[i - 1]->transform().position().x;
                // Two sideways steps in a row have a negative product when the road changes
                // direction: 2 to the right and then 1 to the left gives -2 and counts as a turn.
                // For 45 levels at least 45 / 6 = 7 turns are wanted.
                turns += before * after < 0 ? 1 : 0;
            }
        }
        if (levels > 10) {
            EXPECT_GT(highest - lowest, 3.0f) << "the road swings across the map";
            EXPECT_GE(turns, levels / 6) << "and turns again and again";
        }
        // Every button can be scrolled into view.
        auto* camera = engine_->Find("Camera")->GetComponent<Map::MapCamera>();
        for (const Map::MapLevel* button : buttons) {
            const engine::Vector2 at = button->transform().position().xy();
            // The camera is moved to each button in turn before its place on the screen is
            // measured. Screen y grows downwards, so a value above the band height lies below the
            // header.
            camera->SetPosition(at);
            const engine::Vector2 seen = engine_->graphics().mainCamera->WorldToScreenPoint(at);
            EXPECT_GT(seen.y, app::MapHud::kBandHeight) << "level " << button->Number << " below the header";
            EXPECT_LT(seen.y, kHeight) << "level " << button->Number;
        }
        TearDown();
    }
}

TEST_F(MapSceneTest, TheShippedMapHasAButtonForEveryShippedLevel) {
    // The shipped folder is opened in place rather than copied, as the test only looks at it.
    OpenOn(engine::Assets::FindDefaultRoot(), {});
    const int files = Zestora::Scripts::Level::LoadingManager::GetLastLevelNum(engine_->assets());
    EXPECT_GE(files, 40);
    EXPECT_EQ(static_cast<int>(Map::LevelsMap::GetMapLevels().size()), files);
}

TEST_F(MapSceneTest, ThePlayersLevelStartsInViewBelowTheHeader) {
    struct Case {
        std::vector<int> stars;
        int playerLevel;
    };
    // The player's level is the one after the last with stars: none gives 1, ten give 11 and 39
    // give 40. The cases thus cover the start, the middle and the very end of a map of 40.
    for (const Case& c :
         {Case{{}, 1}, Case{{3, 2, 3, 1, 2, 3, 2, 1, 3, 2}, 11}, Case{std::vector<int>(39, 1), 40}}) {
        Open(40, c.stars);
        ASSERT_EQ(Map::LevelsMap::GetLastestReachedLevel(), c.playerLevel);
        const engine::Vector2 seen = OnScreen(c.playerLevel);
        // The measured point is the button's centre, so the margins of 120 and 60 pixels leave
        // room for the button around it.
        EXPECT_GT(seen.y, app::MapHud::kBandHeight + 120) << "level " << c.playerLevel;
        EXPECT_LT(seen.y, kHeight - 120) << "level " << c.playerLevel;
        EXPECT_GT(seen.x, 60);
        EXPECT_LT(seen.x, kWidth - 60);
        TearDown();
    }
}

TEST_F(MapSceneTest, TheCogButtonOpensTheSettingsPopupAndItsCrossClosesIt) {
    Open(3);
    ASSERT_NE(MapScreen::THIS, nullptr);
    // The round button in the lower-left corner.
    Tap({24 + 42, kHeight - 24 - 42});
    engine_->RunFrames(3);
    ASSERT_TRUE(MapScreen::THIS->HasOpenPopup());
    // The newest popup is at the back of the list.
    engine::GameObject* popup = MapScreen::THIS->CurrentPopups.back().get();
    ASSERT_NE(popup, nullptr);
    auto* settings = popup->GetComponent<SetttingPanelPop>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->infoBtn->activeSelf()) << "the tutorial pages can be replayed from the map";

    // The stored avatar choice is the toggle that is on; choosing the other stores it.
    using Tavorin::Scripts::Menus::PlayerAvatar;
    ASSERT_NE(PlayerAvatar::THIS, nullptr);
    EXPECT_TRUE(PlayerAvatar::THIS->nvImage->activeSelf()) << "the marker wears the first avatar by default";
    EXPECT_FALSE(PlayerAvatar::THIS->nanImage->activeSelf());
    ASSERT_EQ(settings->Toggles.size(), 2u);
    EXPECT_TRUE(settings->Toggles[0]->isOn());
    EXPECT_FALSE(settings->Toggles[1]->isOn());
    settings->Toggles[1]->isOn(true);
    EXPECT_EQ(engine_->prefs().GetInt("HeadImg"), 1);
    // Only the second toggle was set by the test, so the first must have been switched off by the
    // choice itself.
    EXPECT_FALSE(settings->Toggles[0]->isOn());
    EXPECT_FALSE(settings->nvSprite->activeSelf());
    EXPECT_TRUE(settings->NanSprite->activeSelf());
    EXPECT_TRUE(PlayerAvatar::THIS->nanImage->activeSelf()) << "and the marker on the map wears it";
    EXPECT_FALSE(PlayerAvatar::THIS->nvImage->activeSelf());

    int closed = 0;
    // The counter is attached before closing, and a whole second is run afterwards, so that a late
    // call to OnClose would be caught too.
    settings->OnClose.Add([&closed] { ++closed; });
    settings->PanelClose();
    engine_->RunSeconds(1);
    EXPECT_FALSE(MapScreen::THIS->HasOpenPopup());
    EXPECT_EQ(closed, 0) << "the settings popup goes at once, without OnClose";

    // Opened again, it shows the stored choice.
    MapScreen::THIS->SettingOnClick();
    engine_->RunFrames(3);
    ASSERT_TRUE(MapScreen::THIS->HasOpenPopup());
    // The component is looked up afresh, because the earlier pointer belongs to the popup that was
    // closed.
    auto* again = MapScreen::THIS->CurrentPopups.back()->GetComponent<SetttingPanelPop>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Toggles[1]->isOn());
    EXPECT_FALSE(again->Toggles[0]->isOn());
}

}  // namespace
