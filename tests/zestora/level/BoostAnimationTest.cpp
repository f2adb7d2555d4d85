/*
 * Applies finished boosts to small boards and checks which pieces start to be destroyed and what
 * happens to the blocks underneath, then checks how the camera frames the active field. A board is
 * built, registered with the controller and, where needed, given a jelly-spreading target. The
 * boost's finishing step is then called directly, so no animation has to play first. Pieces are
 * judged by their destroying flag right after that call.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "support/FreshStatics.h"
#include "zestora/level/BoostAnimation.h"
#include "zestora/level/OrientationGameCameraHandle.h"

namespace {

using namespace board_test;
using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Level::BoostAnimation;
using Zestora::Scripts::Level::BoostType;
using Zestora::Scripts::Level::CollectingTypes;
using Zestora::Scripts::Level::OrientationGameCameraHandle;
using Zestora::Scripts::Level::SquareTypes;
using Zestora::Scripts::Level::TargetLevel;

class BoostAnimationTest : public ::testing::Test {
protected:
    testsupport::FreshStatics fresh_;

    FieldBoard& Board(const std::vector<std::string>& rows, bool spreading) {
        FieldBoard& field = MakeBoard(e, rows);
        controller.fieldBoards.push_back(field.handle<FieldBoard>());
        // The field just added is made the current one for code that asks the controller; the
        // camera test depends on this registration.
        controller.currentSubLevel = 1;
        if (spreading) {
            TargetLevel jelly;
            jelly.collectingAction = CollectingTypes::Spread;
            jelly.squareType = SquareTypes::JellyBlock;
            jelly.counts = {5};
            controller.levelData.targetObject.targets.push_back(jelly);
            // Targets are initialised after the jelly entry is added, so that the entry is part of
            // what gets set up.
            controller.levelData.InitTargets();
        }
        return field;
    }
    // Collects marked pieces in the order GetItems gives them, which lets tests compare whole
    // lists.
    static std::vector<Item*> Destroying(const FieldBoard& field) {
        std::vector<Item*> out;
        for (Item* i : field.GetItems())
            if (i->destroying) out.push_back(i);
        return out;
    }
    BoostAnimation& Effect(Square& target) {
        auto& effect = e.activeScene().CreateObject("Effect").AddComponent<BoostAnimation>();
        effect.square = &target;
        return effect;
    }

    engine::Engine e;
    // Initialised from e, so it has to stay declared after the engine.
    LevelManager& controller = e.activeScene().CreateObject("Controller").AddComponent<LevelManager>();
};

TEST_F(BoostAnimationTest, BombHitsOneSquareAndLeavesJellyOnASpreadingLevel) {
    for (bool spreading : {false, true}) {
        SCOPED_TRACE(spreading);
        FieldBoard& field = Board({".0 .1 .2", ".1 .2 .0", ".2 .0 .1"}, spreading);
        Square& hit = *field.GetSquare(1, 1);
        // Wire is laid over an empty square, so the hit has a block to remove as well as a piece
        // to destroy.
        hit.SetType(SquareTypes::EmptySquare, 1, SquareTypes::WireBlock, 1);
        Item* piece = hit.item;
        Effect(hit).OnFinished(BoostType::Bomb);
        EXPECT_EQ(Destroying(field), (std::vector<Item*>{piece}));
        e.RunFrames(1);
        // With the wire gone, the top layer is the plain square on an ordinary level and fresh
        // jelly on a spreading one.
        EXPECT_EQ(hit.GetSubSquare()->type, spreading ? SquareTypes::JellyBlock : SquareTypes::EmptySquare);
        EXPECT_EQ(e.activeScene().Find("Effect"), nullptr);
        // Both passes share one engine and controller. The old field, its registration and the
        // level data must go, or the next pass would start with leftovers; the extra frame lets
        // the destruction take effect.
        field.gameObject().Destroy();
        controller.fieldBoards.clear();
        controller.levelData = {};
        e.RunFrames(1);
    }
}

TEST_F(BoostAnimationTest, ExplodeAreaClearsTheThreeByThreeButNotColourBombs) {
    FieldBoard& field = Board({".0 .1 .2 .3", ".1 .M .0 .1", ".2 .0 .1 .2", ".3 .1 .2 .0"}, true);
    Effect(*field.GetSquare(1, 1)).OnFinished(BoostType::ExplodeArea);
    std::vector<std::pair<int, int>> hit;
    for (Item* i : Destroying(field)) hit.emplace_back(i->square->col, i->square->row);
    // Row by row around (1, 1), columns 0 to 2 and rows 0 to 2. The centre is absent because it
    // holds the colour bomb, which leaves eight of nine cells.
    const std::vector<std::pair<int, int>> want{{0, 0}, {1, 0}, {2, 0}, {0, 1},
                                                {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(hit, want);
    EXPECT_EQ(field.GetSquare(0, 0)->GetSubSquare()->type, SquareTypes::JellyBlock);
    EXPECT_EQ(field.GetSquare(1, 1)->GetSubSquare()->type, SquareTypes::EmptySquare)
        << "the colour bomb's square";
    // Column 3, row 3 lies outside the area, so no jelly may appear there.
    EXPECT_EQ(field.GetSquare(3, 3)->GetSubSquare()->type, SquareTypes::EmptySquare);
}

TEST_F(BoostAnimationTest, ExplodeAreaAtACornerHitsEachBlockOnce) {
    FieldBoard& field = Board({".0 .1 .2", ".1 .2 .0", ".2 .0 .1"}, false);
    Square& corner = *field.GetSquare(0, 0);
    corner.SetType(SquareTypes::JellyBlock, 3, SquareTypes::NONE, 1);
    e.RunFrames(1);  // jelly laid in this frame is not hit again in it
    Effect(corner).OnFinished(BoostType::ExplodeArea);
    ASSERT_EQ(corner.subSquares.size(), 1u);
    // One hit takes the jelly from three layers to two; a second hit in the same blast would leave
    // one.
    EXPECT_EQ(corner.subSquares[0]->layer, 2);
    // At the corner just four cells of the three-by-three area lie on the board: columns 0 and 1
    // of rows 0 and 1.
    EXPECT_EQ(Destroying(field).size(), 4u);
}

TEST_F(BoostAnimationTest, CameraFitsTheActiveField) {
    auto& handle = controller.gameObject().AddComponent<OrientationGameCameraHandle>();
    EXPECT_EQ(handle.GetCenterOffset(), (engine::Vector2{0, 0})) << "no field yet";
    Board({". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."}, false);
    const float w = FieldBoard::SquareWidth();
    // Nine columns are centred on column 4 and three rows on row 1. Rows run downwards, so the y
    // offset is negative.
    EXPECT_EQ(handle.GetCenterOffset(), (engine::Vector2{4 * w, -1 * w}));
    e.input().Resize({540, 960});
    // Nine columns on a tall screen: the width decides.
    EXPECT_NEAR(handle.GetCameraParameters().size, (9 * w / 2 + handle.margin) * 960.f / 540.f, 1e-3);
}

}  // namespace
