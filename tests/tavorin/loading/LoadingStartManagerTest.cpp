/*
 * Steps an engine frame by frame to check how the loading scene hands over to the "game" scene,
 * and tests the picture draw, the level loading panel and the map name on their own. The fixture
 * counts loads of a registered "game" scene, and Build creates the manager, its canvas with
 * pictures and the scene loader. A test that wants slow analytics calls WithAnalytics before
 * Build, then runs frames and watches the count. Tests that loop over cases create a fresh engine
 * for each case, so no stored setting or loaded scene carries over.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/sdk/fakes/FakeAnalytics.h"
#include "tavorin/loading/LevelLoadingPanelManager.h"
#include "tavorin/loading/LoadingPictures.h"
#include "tavorin/loading/LoadingStartManager.h"
#include "tavorin/loading/MapSwitcher.h"
#include "tavorin/services/AnalyticsManager.h"
#include "zestora/core/PrefKeys.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

namespace Loading = Tavorin::Scripts::Loading;

class LoadingStartManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.RegisterScene("game", [this](engine::Scene&) { ++gameLoads; });
    }
    // An analytics manager whose service answers its check only when the test says so.
    engine::FakeAnalytics& WithAnalytics() {
        auto service = std::make_unique<engine::FakeAnalytics>();
        // Taken before the move below: moving the unique_ptr leaves the object where it is, so the
        // returned reference stays usable for as long as the engine keeps this service.
        engine::FakeAnalytics& fake = *service;
        fake.answerOnPump = false;
        engine_.services().SetAnalytics(std::move(service));
        engine_.activeScene().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        return fake;
    }

    // Wires the manager by handles after adding the components. No frame runs in here, so the
    // pictures, the canvas and the loader are all set when the test first steps the engine.
    Loading::LoadingStartManager& Build(int pictures = 4) {
        engine::Scene& scene = engine_.activeScene();
        auto& manager =
            scene.CreateObject("LoadingStartManager").AddComponent<Loading::LoadingStartManager>();
        engine::GameObject& canvas = scene.CreateObject("LoadingCanvasBack");
        // The pictures are children of the canvas, so they go wherever the canvas goes when the
        // scene changes.
        for (int i = 0; i < pictures; ++i)
            manager.Loadings.push_back(scene.CreateObject("Loading", &canvas.transform()).handle());
        manager.cavas = canvas.handle();
        loader = scene.CreateObject("SceneLoader")
                     .AddComponent<Loading::SceneLoader>()
                     .handle<Loading::SceneLoader>();
        manager.bl = loader;
        return manager;
    }

    engine::Engine engine_;
    // A handle: the loader lives in the scene it replaces, so it is gone once the load is done.
    engine::Handle<Loading::SceneLoader> loader;
    int gameLoads = 0;
};

TEST_F(LoadingStartManagerTest, GameIsRequestedOnceWhenLoaderAndAnalyticsAreReady) {
    engine::FakeAnalytics& analytics = WithAnalytics();
    Build();
    // The loader is present but the analytics check is still open, so five frames must pass
    // without a load.
    engine_.RunFrames(5);
    EXPECT_EQ(gameLoads, 0);
    analytics.AnswerCheck();
    // The load destroys the loader, so a dead handle counts as success as well as a recorded
    // request. Reading requestedScene without the first test would go through a null pointer.
    ASSERT_TRUE(engine_.RunUntil([this] { return !loader.get() || !loader->requestedScene().empty(); }, 10));
    if (const Loading::SceneLoader* asked = loader.get()) {
        EXPECT_EQ(asked->requestedScene(), "game");
    }
    // Extra frames after the request would expose a second load.
    engine_.RunFrames(10);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(engine_.activeScene().name(), "game");
}

TEST_F(LoadingStartManagerTest, TheLoadingCanvasSurvivesTheLoad) {
    Build();
    engine_.RunFrames(3);
    ASSERT_EQ(gameLoads, 1);
    // The engine-wide search finds the canvas while the search in the active scene does not, which
    // shows that it was kept outside the scene that was loaded.
    EXPECT_NE(engine_.Find("LoadingCanvasBack"), nullptr);
    EXPECT_EQ(engine_.activeScene().Find("LoadingCanvasBack"), nullptr);
}

TEST_F(LoadingStartManagerTest, AnalyticsThatNeverAnswerAreWaitedForABoundedTime) {
    engine::LogCapture log;
    (void)WithAnalytics();
    Build();
    // Checks half a second on both sides of the limit: with the 3 s named in the log line, there
    // is no load at 2.5 s and one at 3.5 s.
    engine_.RunSeconds(Loading::LoadingStartManager::kAnalyticsWaitSeconds - 0.5);
    EXPECT_EQ(gameLoads, 0);
    engine_.RunSeconds(1.0);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(log.Count("analytics not ready after 3 s"), 1u);
}

// Without an analytics manager, and with the local analytics that answers at once, nothing waits.
TEST_F(LoadingStartManagerTest, NoAnalyticsOrLocalAnalyticsCostsNoWait) {
    for (const bool withManager : {false, true}) {
        engine::Engine e;
        int loads = 0;
        e.RegisterScene("game", [&loads](engine::Scene&) { ++loads; });
        // No fake service is installed here, so the manager works with the one the engine brings
        // along.
        if (withManager) e.activeScene().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        auto& manager = e.activeScene().CreateObject("M").AddComponent<Loading::LoadingStartManager>();
        manager.Loadings.push_back(e.activeScene().CreateObject("Picture").handle());
        manager.bl = e.activeScene()
                         .CreateObject("L")
                         .AddComponent<Loading::SceneLoader>()
                         .handle<Loading::SceneLoader>();
        ASSERT_TRUE(e.RunUntil([&loads] { return loads == 1; }, 10)) << "with manager " << withManager;
        // Unscaled time bounds the real wait, well below the seconds that an unanswered check
        // would cost.
        EXPECT_LT(e.clock().unscaledTime(), 0.2) << "with manager " << withManager;
    }
}

TEST_F(LoadingStartManagerTest, TheLoaderVolumeFollowsTheMusicSwitch) {
    struct Case {
        int music;
        bool stored;
        float volume;
    };
    // Where stored is false the music number is not written at all, so the second case checks that
    // a missing key is treated like a stored 0.
    for (const Case c : {Case{0, true, 0.0f}, Case{0, false, 0.0f}, Case{1, true, 1.0f}}) {
        engine::Engine e;
        if (c.stored) e.prefs().SetInt(PrefKeys::Music, c.music);
        auto& manager = e.activeScene().CreateObject("M").AddComponent<Loading::LoadingStartManager>();
        manager.Loadings.push_back(e.activeScene().CreateObject("Picture").handle());
        auto& bl = e.activeScene().CreateObject("L").AddComponent<Loading::SceneLoader>();
        // Starts at a value that no case expects, so both 0 and 1 have to be written by the
        // manager.
        bl.audioVolume = 0.5f;
        manager.bl = bl.handle<Loading::SceneLoader>();
        e.RunFrames(1);
        EXPECT_FLOAT_EQ(bl.audioVolume, c.volume) << "music " << c.music << " stored " << c.stored;
    }
}

// Counts how often each index is returned and compares the shares. With two pictures the first is
// expected at 0.75, which is its own quarter plus the quarters of the two missing pictures. With
// six, the last two get nothing.
TEST(LoadingPictures, TheFirstFourPicturesShareTheDrawsAndShortListsFavourTheFirst) {
    struct Case {
        int pictures;
        std::array<double, 4> share;
    };
    for (const Case c :
         {Case{1, {1, 0, 0, 0}}, Case{2, {0.75, 0.25, 0, 0}}, Case{6, {0.25, 0.25, 0.25, 0.25}}}) {
        engine::Engine e;
        Loading::PictureList pictures;
        for (int i = 0; i < c.pictures; ++i) pictures.push_back(e.activeScene().CreateObject("P").handle());
        std::array<int, 6> shown{};
        // At 8000 draws a share of 0.25 has a standard deviation of about 0.005, so the tolerance
        // of 0.025 is some five deviations wide and chance alone should hardly break it.
        constexpr int kDraws = 8000;
        for (int i = 0; i < kDraws; ++i) {
            const int index = Loading::ShowRandomLoadingPicture(pictures, e.random().cosmetic);
            ++shown[static_cast<std::size_t>(index)];
            int active = 0;
            for (const auto& p : pictures) active += p->activeSelf() ? 1 : 0;
            // Checked after each draw, because the picture from the draw before must be switched
            // off as well as the new one switched on.
            ASSERT_EQ(active, 1);
        }
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(static_cast<double>(shown[k]) / kDraws, c.share[k], 0.025)
                << c.pictures << " pictures, #" << k;
        EXPECT_EQ(shown[4] + shown[5], 0);
    }
}

TEST(LevelLoadingPanelManager, ShowingThePanelBringsUpItsBackdropAndOnePicture) {
    engine::Engine e;
    engine::GameObject& panel = e.activeScene().CreateObject("LoadingPanel");
    // The panel is switched off before the component is added, so that its handles can be filled
    // in first; switching it on further down is what triggers the work, without a frame being run.
    panel.SetActive(false);
    auto& manager = panel.AddComponent<Loading::LevelLoadingPanelManager>();
    engine::GameObject& backdrop = e.activeScene().CreateObject("Background", &panel.transform());
    backdrop.SetActive(false);
    manager.background = backdrop.handle();
    for (int i = 0; i < 3; ++i)
        manager.Loadings.push_back(e.activeScene().CreateObject("P", &panel.transform()).handle());
    panel.SetActive(true);
    EXPECT_TRUE(backdrop.activeSelf());
    int active = 0;
    for (const auto& p : manager.Loadings) active += p->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
}

TEST(MapSwitcher, NamesTheStaticOrTheScrollingMap) {
    EXPECT_EQ(Loading::MapSwitcher{}.GetSceneName(), "game");
    EXPECT_EQ(Loading::MapSwitcher{true}.GetSceneName(), "gameStatic");
    engine::Engine e;
    e.assets().Preload(Loading::MapSwitcher::kPath, {{"staticMap", true}});
    EXPECT_EQ(Loading::MapSwitcher::Load(e.assets()).GetSceneName(), "gameStatic");
    // A string in place of the boolean counts as not set, so the name falls back to "game".
    e.assets().Preload(Loading::MapSwitcher::kPath, {{"staticMap", "yes"}});
    EXPECT_EQ(Loading::MapSwitcher::Load(e.assets()).GetSceneName(), "game");
}

}  // namespace
