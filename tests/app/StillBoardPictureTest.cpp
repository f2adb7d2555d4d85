// A level left alone must come to one unchanging picture, or a window can never stop redrawing.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "engine/Engine.h"
#include "engine/render/FrameSignature.h"
#include "support/FreshStatics.h"
#include "zestora/core/GameState.h"
#include "zestora/core/LevelManager.h"

namespace {

using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;

// Runs one frame and builds its draw list (no back end: only the list is wanted).
std::uint64_t NextPicture(engine::Engine& e) {
    e.Frame();
    e.graphics().Render();
    return engine::FrameSignature(e.graphics().lastFrame(), e.graphics().camera(), e.graphics().clearColor);
}

// Frames among the next `count` whose picture differs from the one before.
int Changes(engine::Engine& e, int count) {
    int changes = 0;
    std::uint64_t last = NextPicture(e);
    for (int i = 0; i < count; ++i) {
        const std::uint64_t now = NextPicture(e);
        changes += now != last;
        last = now;
    }
    return changes;
}

TEST(StillBoardPicture, ALevelLeftAloneSettlesIntoOnePicture) {
    testsupport::FreshStatics reset;
    engine::Engine e;
    e.SetPrefs(engine::Prefs::InMemory());
    e.input().Resize({540, 960});
    app::RegisterGame(e, Zestora::Scripts::Core::LevelRequest{1});
    e.LoadSceneNow("game");
    ASSERT_TRUE(e.RunUntil(
        [] { return LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing; },
        60 * 30));
    e.RunSeconds(1);
    // The move finder's hint comes up and pulses for a while...
    EXPECT_GT(Changes(e, 4 * 60), 60) << "the hint pulses while the player thinks";
    e.RunSeconds(8);
    // ...then rests lit, and nothing else on the level moves.
    EXPECT_EQ(Changes(e, 10 * 60), 0);
}

}  // namespace
