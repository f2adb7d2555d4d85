// The boost lessons of levels 11 and 12 in the real game scene, driven by taps on the virtual clock.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/UiCanvas.h"
#include "engine/render/ui/UiText.h"
#include "support/FreshStatics.h"
#include "tavorin/tutorial/TavTutorialManager.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/items/Item.h"
#include "zestora/level/BoostIcon.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/view/ItemView.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using Tavorin::Scripts::Tutorial::TavTutorialManager;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::InitScript;
using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Level::BoostIcon;
using Zestora::Scripts::Level::BoostType;

struct Lesson {
    int level;
    const char* caption;
    BoostType boost;
    const char* highlighted;  // the lesson's button under the overlay
};

// Gives each test its own engine, with prefs in memory so that nothing is carried over between
// tests, while a second Open in the same test still finds what the first one stored.
class BoostTutorialFlow : public ::testing::TestWithParam<Lesson> {
protected:
    void SetUp() override {
        // The game's singletons are statics and outlive an engine, so they are cleared before the
        // scene is built.
        testsupport::FreshStatics::Reset();
        e_.SetPrefs(engine::Prefs::InMemory());
        e_.input().Resize({540, 960});
    }
    // Runs before e_ is destroyed, as members go after TearDown.
    void TearDown() override { testsupport::FreshStatics::Reset(); }

    // Opens `level` in the game scene and waits for play.
    void Open(int level) {
        app::RegisterGame(e_, Zestora::Scripts::Core::LevelRequest{level});
        e_.LoadSceneNow("game");
        ASSERT_TRUE(e_.RunUntil(
            [] {
                return LevelManager::THIS && LevelManager::THIS->levelLoaded &&
                       LevelManager::THIS->gameStatus() == GameState::Playing;
            },
            60 * 60));
        e_.RunFrames(2);
    }
    void Tap(engine::Vector2 screen) {
        // Press and release fall in separate frames, so the game sees the pointer held for one.
        e_.input().PointerDown(screen);
        e_.Frame();
        e_.input().PointerUp(screen);
        e_.Frame();
    }
    void TapWidget(const engine::GameObject& widget) {
        // Widgets lie on the canvas and board squares in the world, so each needs its own way to
        // screen pixels: this one through the canvas frame, OnScreen through the main camera.
        const auto frame = engine::FindUiFrame(widget);
        ASSERT_TRUE(frame);
        Tap(e_.graphics().CanvasToScreen(frame->CanvasCenter()));
    }
    [[nodiscard]] engine::Vector2 OnScreen(engine::Vector3 world) {
        return e_.graphics().mainCamera->WorldToScreenPoint(world.xy());
    }
    [[nodiscard]] Zestora::Scripts::Level::Square& LessonSquare() const {
        return *LevelManager::THIS->field()->GetSquare(TavTutorialManager::kSquareCol,
                                                       TavTutorialManager::kSquareRow);
    }
    [[nodiscard]] static TavTutorialManager& Manager() { return *TavTutorialManager::THIS; }
    [[nodiscard]] engine::GameObject& Overlay() const { return *Manager().tutorial.get(); }
    [[nodiscard]] int Boosts(BoostType type) const { return InitScript::Instance->BoostCount(type); }

    engine::Engine e_;
};

TEST_P(BoostTutorialFlow, FirstStartShowsTheLessonAndATapOnTheBoardEndsIt) {
    const Lesson lesson = GetParam();
    Open(lesson.level);
    ASSERT_TRUE(TavTutorialManager::THIS);
    EXPECT_TRUE(Overlay().activeSelf());
    EXPECT_EQ(Manager().text.get()->text, lesson.caption);
    // The mark is already stored while the lesson is still showing, not when it ends.
    EXPECT_EQ(e_.prefs().GetInt("TutorialOpened" + std::to_string(lesson.level)), 1);
    EXPECT_EQ(Boosts(lesson.boost), 2) << "the lesson's two boosts are there even when the map was skipped";
    engine::GameObject* highlighted = Overlay().Find(lesson.highlighted);
    ASSERT_TRUE(highlighted && highlighted->activeSelf());
    // The bar's own boosts stay locked during the lesson; the tap below goes to the overlay's
    // button instead.
    for (const auto& ref : LevelManager::THIS->InGameBoosts) EXPECT_TRUE(ref.get()->locked);

    // The first tap moves the lesson to its second step: the button goes, the boost is armed, and
    // the hand and the raised piece point to the square where it is to be used.
    TapWidget(*highlighted);
    const auto& square = LessonSquare();
    ASSERT_TRUE(square.item);
    const engine::Vector3 hand = Manager().Hand.get()->transform().position();
    EXPECT_NEAR(hand.x, square.transform().position().x + 0.5f, 1e-3f);
    EXPECT_NEAR(hand.y, square.transform().position().y - 0.5f, 1e-3f);
    EXPECT_FALSE(highlighted->activeSelf());
    ASSERT_TRUE(LevelManager::THIS->HasActivatedBoost());
    EXPECT_EQ(LevelManager::THIS->ActivatedBoost()->type, lesson.boost);
    auto* piece = square.item->gameObject().GetComponent<Zestora::Scripts::View::ItemView>();
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->sortingLayerName(), "UI");
    EXPECT_EQ(piece->sortingOrder, 8);

    Tap(OnScreen(square.transform().position()));
    EXPECT_FALSE(Overlay().activeSelf());
    // Lowered, the piece is drawn where it was before the lesson, above its tile.
    if (square.item && square.item->gameObject().GetComponent<Zestora::Scripts::View::ItemView>() == piece) {
        // Reached only if the square still shows the same view. The boost may have removed the
        // piece by now, so the old pointer is compared but not read before that.
        EXPECT_EQ(piece->sortingLayerName(), "Default");
        EXPECT_EQ(piece->sortingOrder, Zestora::Scripts::View::ItemView::kSortingOrder);
    }
    e_.RunSeconds(3);
    EXPECT_EQ(Boosts(lesson.boost), 1) << "the boost was used on the lesson's square";
    for (const auto& ref : LevelManager::THIS->InGameBoosts) EXPECT_FALSE(ref.get()->locked);

    // Played again, the level shows nothing and gives nothing.
    Open(lesson.level);
    // The second Open uses the same prefs, where TutorialOpened is 1 for this level, so neither
    // the overlay nor the gift comes again.
    EXPECT_FALSE(Overlay().activeSelf());
    EXPECT_EQ(Boosts(lesson.boost), 1);
}

TEST_P(BoostTutorialFlow, TheMapGivesTheTwoBoostsOnce) {
    const Lesson lesson = GetParam();
    // Level 1 has no lesson, so the scene brings up the wallet without opening the lesson under
    // test.
    Open(1);
    InitScript& wallet = *InitScript::Instance;
    const int before = Boosts(lesson.boost);
    // The map's step for the level reached, taken twice.
    e_.prefs().SetInt(PrefKeys::NextLevel, lesson.level);
    wallet.IOnLevelReached();
    // The second call must add nothing: starting from 0, the count is 2 and not 4.
    wallet.IOnLevelReached();
    EXPECT_EQ(Boosts(lesson.boost), before + 2);
    // The lesson itself then gives nothing more.
    Open(lesson.level);
    // Having taken the gift from the map doesn't count as having seen the lesson: the overlay
    // opens, but the count stays.
    EXPECT_TRUE(Overlay().activeSelf());
    EXPECT_EQ(Boosts(lesson.boost), before + 2);
}

TEST_P(BoostTutorialFlow, TheWayOutEndsTheLessonAndFreesTheBar) {
    Open(GetParam().level);
    ASSERT_TRUE(Overlay().activeSelf());
    // Leaves the lesson with no tap made, so the bar must be unlocked here and not by the use of a
    // boost.
    Manager().DisableTutorial();
    EXPECT_FALSE(Overlay().activeSelf());
    EXPECT_EQ(LevelManager::THIS->gameStatus(), GameState::Playing);
    for (const auto& ref : LevelManager::THIS->InGameBoosts) EXPECT_FALSE(ref.get()->locked);
}

// Captions and types don't share names: Click Crusher! goes with BoostType::Bomb, and Click Bomb!
// with ExplodeArea. The last argument names the runs Level11 and Level12.
INSTANTIATE_TEST_SUITE_P(Levels, BoostTutorialFlow,
                         ::testing::Values(Lesson{11, "Click Crusher!", BoostType::Bomb, "NewBomb"},
                                           Lesson{12, "Click Bomb!", BoostType::ExplodeArea,
                                                  "NewExplodeArea"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// A plain TEST without the fixture, so it repeats the set-up and clears the statics itself.
TEST(BoostTutorialOtherLevels, ALevelWithoutLessonIsMarkedAndItsTapsShowNothing) {
    testsupport::FreshStatics::Reset();
    engine::Engine e;
    e.SetPrefs(engine::Prefs::InMemory());
    e.input().Resize({540, 960});
    app::RegisterGame(e, Zestora::Scripts::Core::LevelRequest{1});
    e.LoadSceneNow("game");
    ASSERT_TRUE(e.RunUntil(
        [] { return LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing; },
        60 * 60));
    // The mark is written for level 1 as well, so it means that the level was opened and not that
    // a lesson was shown.
    EXPECT_EQ(e.prefs().GetInt("TutorialOpened1"), 1);
    const auto* square = LevelManager::THIS->field()->GetSquare(3, 4);
    ASSERT_TRUE(square);
    const engine::Vector2 at =
        e.graphics().mainCamera->WorldToScreenPoint(square->transform().position().xy());
    e.input().PointerDown(at);
    e.Frame();
    e.input().PointerUp(at);
    e.Frame();
    TavTutorialManager& manager = *TavTutorialManager::THIS;
    EXPECT_FALSE(manager.tutorial.get()->activeSelf());
    EXPECT_TRUE(manager.oldBomb.get()->activeSelf());
    EXPECT_TRUE(manager.oldExpload.get()->activeSelf());
    EXPECT_FALSE(manager.newBomb.get()->activeSelf());
    testsupport::FreshStatics::Reset();
}

}  // namespace
