// A level on screens of every shape: the field stays whole and clear of the HUD bands, and a press
// where a piece is drawn picks that piece, also after the window changed size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/GameHud.h"
#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "engine/Engine.h"
#include "engine/render/RenderBackend.h"
#include "support/FreshStatics.h"
#include "zestora/core/GameState.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/AI.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace {

using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Level::FieldBoard;

// The window changes size: a back end of the new size, and the size change the window reports.
void Resize(engine::Engine& e, engine::Vector2 size) {
    e.graphics().SetBackend(engine::MakeOffscreenBackend(static_cast<int>(size.x), static_cast<int>(size.y)));
    e.input().Resize(size);
    e.RunFrames(2);
}

struct ScreenBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

// Where the picture puts the field's squares, through the camera the frame was drawn with.
ScreenBox DrawnField(engine::Engine& e, const FieldBoard& field) {
    const engine::Camera2D& drawn = e.graphics().camera();
    const float half = FieldBoard::SquareWidth() / 2;
    ScreenBox box;
    for (const auto* square : field.squaresArray) {
        if (!square) continue;
        const engine::Vector2 c = square->transform().position().xy();
        for (const engine::Vector2 corner :
             {c + engine::Vector2{-half, half}, c + engine::Vector2{half, -half}}) {
            const engine::Vector2 p = drawn.WorldToScreen(corner);
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y);
            box.bottom = std::max(box.bottom, p.y);
        }
    }
    return box;
}

// Presses where the move finder's piece is drawn, drags half a square towards its partner and
// lets go; true when the game took it as that swap (a move was spent).
bool SwapAtDrawnPiece(engine::Engine& e, LevelManager& lm) {
    FieldBoard& field = *lm.field();
    auto* ai = Zestora::Scripts::Level::AI::THIS;
    if (!ai || !ai->FindMove(field) || !ai->tipItem.get()) return false;
    const auto& piece = *ai->tipItem.get();
    const engine::Vector2 at = piece.transform().position().xy();
    const engine::Vector3 d = ai->vDirection;
    const engine::Vector2 step = std::abs(d.x) >= std::abs(d.y) ? engine::Vector2{d.x < 0 ? -1.f : 1.f, 0}
                                                                : engine::Vector2{0, d.y < 0 ? -1.f : 1.f};
    e.graphics().Render();
    const engine::Camera2D& drawn = e.graphics().camera();
    const engine::Vector2 down = drawn.WorldToScreen(at);
    const engine::Vector2 dragged = drawn.WorldToScreen(at + step * (FieldBoard::SquareWidth() * 0.5f));
    const int movesBefore = lm.MoveID();
    e.input().PointerDown(down);
    e.RunFrames(1);
    e.input().PointerMove(dragged);
    e.RunFrames(1);
    e.input().PointerUp(dragged);
    e.RunFrames(1);
    e.RunUntil([&lm] { return !lm.findMatchesStarted && !lm.DragBlocked(); }, 60 * 20);
    return lm.MoveID() == movesBefore + 1;
}

TEST(ResizedBoard, FieldFitsEveryScreenShapeAndPressesHitTheDrawnPieces) {
    testsupport::FreshStatics reset;
    engine::Engine e;
    e.SetPrefs(engine::Prefs::InMemory());
    Resize(e, {540, 960});
    app::RegisterGame(e, Zestora::Scripts::Core::LevelRequest{1});
    e.LoadSceneNow("game");
    ASSERT_TRUE(e.RunUntil(
        [] { return LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing; },
        60 * 30));
    e.RunSeconds(1);
    LevelManager& lm = *LevelManager::THIS;
    const engine::Vector2 sizes[] = {{540, 960}, {960, 540}, {1280, 720},
                                     {600, 600}, {360, 800}, {1080, 1920}};
    for (const engine::Vector2 size : sizes) {
        const std::string what =
            std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
        SCOPED_TRACE(what);
        Resize(e, size);
        e.graphics().Render();
        const ScreenBox box = DrawnField(e, *lm.field());
        // Whole, inside the band between the HUD at the top and the boosts at the bottom.
        const float band = size.y * app::kHudReservedHeight / 2;
        EXPECT_GE(box.left, -0.5f);
        EXPECT_LE(box.right, size.x + 0.5f);
        EXPECT_GE(box.top, band * 0.95f);
        EXPECT_LE(box.bottom, size.y - band * 0.95f);
        // Centred, and using the room it has: the width on tall screens, the band on wide ones.
        EXPECT_NEAR((box.left + box.right) / 2, size.x / 2, 2);
        const bool widthBound =
            (box.right - box.left) / size.x > (box.bottom - box.top) / (size.y - 2 * band);
        const float used =
            widthBound ? (box.right - box.left) / size.x : (box.bottom - box.top) / (size.y - 2 * band);
        EXPECT_GT(used, 0.8f);
        EXPECT_TRUE(SwapAtDrawnPiece(e, lm)) << "the swap at the drawn piece was not made";
        if (lm.gameStatus() != GameState::Playing) break;
    }
}

}  // namespace
