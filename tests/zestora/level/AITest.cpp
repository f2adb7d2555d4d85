#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/Engine.h"
#include "support/FreshStatics.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/AI.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace {

using board_test::MakeBoard;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Items::Item;
using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::AI;
using Zestora::Scripts::Level::FieldBoard;
using Zestora::Scripts::Level::Square;
using Zestora::Scripts::System::Combiner::CombineType;

// Rows of compact cells: a colour digit with an optional kind mark ("0", "2M", "1H"), "_" a hole.
std::vector<std::string> Codes(const std::vector<std::string>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
        std::istringstream in(row);
        std::string line;
        for (std::string cell; in >> cell;)
            line += (line.empty() ? "" : " ") + (cell == "_" ? cell : "." + cell);
        out.push_back(line);
    }
    return out;
}

// The move finder that records the autoplay's drags instead of swapping.
class RecordingAI : public AI {
public:
    std::vector<std::pair<Item*, engine::Vector3>> drags;

protected:
    void MakeMove(Item& piece, engine::Vector3 delta) override { drags.emplace_back(&piece, delta); }
};

// A controller in `Playing` with one field and the move finder beside it.
struct AIWorld {
    explicit AIWorld(const std::vector<std::string>& rows, int colours = 4, std::uint64_t seed = 7)
        : e(engine::EngineOptions{.seed = seed}) {
        lm = &e.activeScene().CreateObject("LevelManager").AddComponent<LevelManager>();
        e.RunFrames(1);
        field = &MakeBoard(e, Codes(rows));
        lm->levelData.colorLimit = colours;
        field->levelData = &lm->levelData;
        lm->fieldBoards.push_back(field->handle<FieldBoard>());
        lm->currentSubLevel = 1;
        lm->GameStatus = GameState::Playing;
        lm->onStateWritten = [this](GameState s) {
            if (s == GameState::RegenLevel) ++regenerations;
        };
        ai = &e.activeScene().CreateObject("AI").AddComponent<RecordingAI>();
    }

    Item* PieceAt(int col, int row) const { return field->GetSquare(col, row, false)->item; }
    [[nodiscard]] int Tips(int col, int row) const {
        const auto& t = PieceAt(col, row)->anim.triggers;
        return static_cast<int>(std::count(t.begin(), t.end(), "tip"));
    }

    testsupport::FreshStatics fresh_;
    engine::Engine e;
    LevelManager* lm = nullptr;
    FieldBoard* field = nullptr;
    RecordingAI* ai = nullptr;
    int regenerations = 0;
};

struct Found {
    int col, row;
    engine::Vector3 direction;
    CombineType type;
    std::size_t pieces;
};

struct FamilyCase {
    const char* name;
    std::vector<std::string> rows;
    Found expected;
    // A 2 × 2 block is a match only on levels that make flying pieces.
    bool flyingPieces = false;
};

class AIFamilies : public ::testing::TestWithParam<FamilyCase> {};

// Each board has one move of colour 0; the found mover, its drag and the hinted pieces.
TEST_P(AIFamilies, FindsTheMoveOfItsFamily) {
    const FamilyCase& c = GetParam();
    AIWorld w(c.rows);
    w.lm->levelData.enableMarmalade = c.flyingPieces;
    ASSERT_TRUE(w.ai->FindMove(*w.field)) << c.name;
    ASSERT_NE(w.ai->tipItem.get(), nullptr);
    EXPECT_EQ(w.ai->tipItem->square->col, c.expected.col) << c.name;
    EXPECT_EQ(w.ai->tipItem->square->row, c.expected.row) << c.name;
    EXPECT_EQ(w.ai->vDirection.x, c.expected.direction.x) << c.name;
    EXPECT_EQ(w.ai->vDirection.y, c.expected.direction.y) << c.name;
    EXPECT_EQ(w.ai->currentCombineType, c.expected.type) << c.name;
    EXPECT_EQ(w.ai->currentPreCombine.size(), c.expected.pieces) << c.name;
    const auto& hinted = w.ai->currentPreCombine;
    EXPECT_NE(std::find(hinted.begin(), hinted.end(), w.ai->tipItem.get()), hinted.end()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    AI, AIFamilies,
    ::testing::Values(
        // Two in a row left of the search square (2,1); the mover comes up from below.
        FamilyCase{"line", {"1 2 3 1", "0 0 1 2", "2 3 0 3"}, {2, 2, {0, 1, 0}, CombineType::LShape, 3}},
        // The 2 x 2 block at the top left is completed by the piece right of (1,1) moving left.
        FamilyCase{"block",
                   {"0 0 1 2", "0 1 0 3", "2 3 2 1", "3 1 3 2"},
                   {2, 1, {-1, 0, 0}, CombineType::LShape, 4},
                   true},
        // Left and right of (1,1) match; the piece above drops in.
        FamilyCase{"gap", {"1 0 2", "0 3 0", "2 1 3"}, {1, 0, {0, -1, 0}, CombineType::VShape, 3}},
        // Two special pieces side by side pair without a match.
        FamilyCase{
            "special pair", {"1 2 3", "2H 3V 1", "3 1 2"}, {1, 1, {-1, 0, 0}, CombineType::VShape, 2}}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(AI, WallBetweenMoverAndSearchSquareHidesTheLineMove) {
    AIWorld w({"1 2 3 1", "0 0 1 2", "2 3 0 3"});
    Square* under = w.field->GetSquare(2, 2, false);
    under->directionRestriction.push_back({0, 1});
    EXPECT_FALSE(w.ai->FindMove(*w.field));
    EXPECT_FALSE(w.ai->FindMove(*w.field, true));
}

TEST(AI, TutorialCountsOnlyTutorialPieces) {
    AIWorld w({"1 2 3 1", "0 0 1 2", "2 3 0 3"});
    w.lm->GameStatus = GameState::Tutorial;
    EXPECT_FALSE(w.ai->FindMove(*w.field));
    for (auto [col, row] : {std::pair{0, 1}, {1, 1}, {2, 2}}) w.PieceAt(col, row)->tutorialUsableItem = true;
    EXPECT_TRUE(w.ai->FindMove(*w.field));
}

// Four same-coloured sides around (1,1): pulling one in is a move, but no family looks for it.
TEST(AI, GapFamilyMissesFourMatchingSidesAndTheBoardIsRegenerated) {
    AIWorld w({"1 0 2", "0 1 0", "2 0 3"});
    EXPECT_FALSE(w.ai->FindMove(*w.field));
    EXPECT_FALSE(w.ai->FindMove(*w.field, true));
    w.ai->StartSearch();
    w.e.RunSeconds(1.2);
    EXPECT_EQ(w.regenerations, 1);
}

// The only move is (2,1) left, completing the 2 × 2 block at the top left: the hole keeps it from
// lining up row 0 and the locked piece at (1,0) keeps the gap family from pulling it in.
const std::vector<std::string> kOnlyABlock = {"0 0 _ 2", "0 3 0 4", "2 4 1 3", "1 2 3 4"};

TEST(AI, BoardWhoseOnlyMoveMakesA2x2BlockIsHintedNotRegenerated) {
    AIWorld w(kOnlyABlock);
    w.field->GetSquare(1, 0, false)->canMoveOut = false;
    w.lm->levelData.enableMarmalade = true;
    ASSERT_TRUE(w.ai->FindMove(*w.field));
    EXPECT_EQ(w.ai->currentPreCombine.size(), 4u) << "a block move";
    w.ai->StartSearch();
    w.e.RunSeconds(2.2);
    EXPECT_EQ(w.regenerations, 0);
    EXPECT_EQ(w.Tips(2, 1), 1) << "the mover is hinted";
    EXPECT_EQ(w.Tips(0, 0), 1);
}

// Without flying pieces a 2 × 2 block matches nothing: hinting it would show a swap that glides
// back, and the board would never be regenerated.
TEST(AI, BlockIsNoMoveOnALevelWithoutFlyingPiecesAndTheBoardIsRegenerated) {
    AIWorld w(kOnlyABlock);
    w.field->GetSquare(1, 0, false)->canMoveOut = false;
    EXPECT_FALSE(w.ai->FindMove(*w.field));
    EXPECT_FALSE(w.ai->FindMove(*w.field, true));
    w.ai->StartSearch();
    w.e.RunSeconds(1.2);
    EXPECT_EQ(w.regenerations, 1);
    EXPECT_EQ(w.Tips(2, 1), 0);
}

TEST(AI, ColourBombFallbackHintsTheBombAndItsFirstNeighbour) {
    AIWorld w({"1 2 3", "3 0M 1", "2 3 2"});
    EXPECT_FALSE(w.ai->FindMove(*w.field));
    w.ai->StartSearch();
    w.e.RunSeconds(2.2);
    EXPECT_EQ(w.regenerations, 0);
    EXPECT_EQ(w.Tips(1, 1), 1);
    EXPECT_EQ(w.Tips(1, 2), 1) << "the square below comes first";
    EXPECT_EQ(w.ai->tipItem.get(), w.PieceAt(1, 2));
    EXPECT_EQ(w.ai->vDirection.y, 1.0f);
}

TEST(AI, ColourBombThatCannotLeaveGivesNoFallback) {
    AIWorld w({"1 2 3", "3 0M 1", "2 3 2"});
    w.field->GetSquare(1, 1, false)->canMoveOut = false;
    EXPECT_FALSE(w.ai->FindColourBombMove(*w.field));
}

TEST(AI, NoHintAndNoRegenerationDuringAResolutionLoop) {
    AIWorld w({"1 2 3 1", "0 0 1 2", "2 3 0 3"});
    w.ai->StartSearch();
    w.e.RunSeconds(0.5);
    // The resolution loop starts: input locked, hints off.
    w.lm->SetDragBlockedNoRelease(true);
    w.ai->allowShowTip = false;
    w.e.RunSeconds(3.0);
    EXPECT_EQ(w.Tips(2, 2), 0);
    EXPECT_FALSE(w.ai->gotTip);
    EXPECT_EQ(w.regenerations, 0);
}

TEST(AI, PendingHintIsDroppedWhenAMoveIsMadeMeanwhile) {
    AIWorld w({"1 2 3 1", "0 0 1 2", "2 3 0 3"});
    w.ai->StartSearch();
    w.e.RunSeconds(1.5);
    ASSERT_TRUE(w.ai->gotTip);
    w.lm->SetDragBlockedNoRelease(true);
    w.ai->allowShowTip = false;
    w.lm->SpendMove();
    w.e.RunSeconds(1.0);
    EXPECT_EQ(w.Tips(2, 2), 0);
    EXPECT_EQ(w.ai->corCount, 0);
}

TEST(AI, NoRegenerationWhileAPieceFalls) {
    AIWorld w({"1 2 3", "2 3 1", "3 1 2"});
    w.PieceAt(0, 0)->falling = true;
    w.ai->StartSearch();
    w.e.RunSeconds(1.2);
    EXPECT_EQ(w.regenerations, 0);
    w.PieceAt(0, 0)->falling = false;
    w.e.RunSeconds(1.2);
    EXPECT_EQ(w.regenerations, 1) << "the next cycle finds the board still";
}

TEST(AI, AutoplayRegeneratesOnlyAfterASearchOfEveryColour) {
    AIWorld w({"1 2 3", "2 3 1", "3 1 2"});
    w.lm->DebugSettings.AI = true;
    w.ai->changeTipAI = true;
    w.ai->StartSearch();
    // Every search skips each colour with probability 1/2 until one runs over all of them.
    ASSERT_TRUE(w.e.RunUntil([&] { return w.regenerations > 0; }, 60 * 120));
    EXPECT_GT(w.e.clock().time(), 2.0) << "the first searches left colours out (seed 7)";
}

TEST(AI, HintRepeatsEveryTwoSecondsWhileIdle) {
    AIWorld w({"1 2 3 1", "0 0 1 2", "2 3 0 3"});
    w.ai->StartSearch();
    w.e.RunSeconds(1.9);
    EXPECT_EQ(w.Tips(2, 2), 0);
    w.e.RunSeconds(0.2);
    EXPECT_EQ(w.Tips(2, 2), 1) << "about 2 s after the board became still";
    EXPECT_FALSE(w.PieceAt(2, 2)->anim.GetBool("package_idle", true));
    w.e.RunSeconds(2.1);
    EXPECT_EQ(w.Tips(2, 2), 2);
    w.e.RunSeconds(2.1);
    EXPECT_EQ(w.Tips(2, 2), 3);
    EXPECT_LE(w.ai->corCount, 1);
}

TEST(AI, ControllerRestartsDoNotDoubleTheHints) {
    AIWorld w({"1 2 3 1", "0 0 1 2", "2 3 0 3"});
    for (int i = 0; i < 3; ++i) w.ai->StartSearch();
    w.e.RunSeconds(6.3);
    EXPECT_EQ(w.Tips(2, 2), 3);
}

TEST(AI, AutoplayDragsTheMoverAgainstItsDirection) {
    // NOTE: after a drag the autoplay asks for a different move, and each search then leaves every
    // colour out with even odds; how long the next drag takes depends on the random stream, so
    // several streams are played and the next drag is waited for rather than timed.
    for (const std::uint64_t seed : {7u, 4u, 33u, 35u, 39u}) {
        AIWorld w({"1 2 3 1", "0 0 1 2", "2 3 0 3"}, 4, seed);
        w.lm->DebugSettings.AI = true;
        w.ai->StartSearch();
        w.e.RunSeconds(2.2);
        ASSERT_EQ(w.ai->drags.size(), 1u) << "seed " << seed;
        EXPECT_EQ(w.ai->drags[0].first, w.PieceAt(2, 2)) << "seed " << seed;
        EXPECT_EQ(w.ai->drags[0].second.y, -1.0f) << "the pointer delta is opposite to the move";
        // The recorder does not swap, so the move stays and is dragged again at a later hint.
        EXPECT_TRUE(w.e.RunUntil([&] { return w.ai->drags.size() >= 2; }, 60 * 120)) << "seed " << seed;
        for (const auto& [piece, delta] : w.ai->drags) EXPECT_EQ(piece, w.PieceAt(2, 2)) << "seed " << seed;
    }
}

TEST(AI, AutoplayMoveIsASwapThatStands) {
    AIWorld w({"1 2 3 1", "0 0 1 2", "2 3 0 3"});
    auto& player = w.e.activeScene().CreateObject("Player").AddComponent<AI>();
    w.ai->gameObject().Destroy();
    w.e.RunFrames(1);
    ASSERT_EQ(AI::THIS, &player);
    w.lm->DebugSettings.AI = true;
    w.lm->SetLimit(10);
    Item* mover = w.PieceAt(2, 2);
    player.StartSearch();
    ASSERT_TRUE(w.e.RunUntil([&] { return w.lm->MoveID() > 0; }, 60 * 5));
    EXPECT_EQ(w.lm->levelData.Limit(), 9);
    EXPECT_EQ(w.lm->lastDraggedItem.get(), mover);
}

TEST(AI, MarmaladeBlocksOnlyWhenTheLevelMakesFlyingPieces) {
    AIWorld w({"1 2 2", "3 2 2", "1 3 1"});
    EXPECT_TRUE(w.ai->GetMarmaladeCombines().empty());
    w.lm->levelData.enableMarmalade = true;
    const auto block = w.ai->GetMarmaladeCombines();
    ASSERT_EQ(block.size(), 4u);
    EXPECT_EQ(block[0], w.PieceAt(1, 0));
    EXPECT_EQ(block[3], w.PieceAt(2, 1));
    w.field->GetSquare(1, 0, false)->directionRestriction.push_back({1, 0});
    EXPECT_TRUE(w.ai->GetMarmaladeCombines().empty()) << "a wall splits the block";
}

}  // namespace

namespace {

// Random boards with holes, walls, blocked and locked squares, special pieces and tutorial marks.
std::vector<std::string> RandomRows(engine::Random& rnd, int rows, int cols, int colours) {
    static const std::string kinds = "HVPRSTMI";
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < cols; ++c) {
            std::string cell = rnd.Chance(0.05f) ? "_" : std::to_string(rnd.Range(0, colours));
            if (cell != "_" && rnd.Chance(0.12f)) cell += kinds[static_cast<std::size_t>(rnd.Range(0, 8))];
            line += (c ? " " : "") + cell;
        }
        out.push_back(line);
    }
    return out;
}

void Roughen(engine::Random& rnd, FieldBoard& field) {
    static const engine::Vector2 sides[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (Square* s : field.squaresArray) {
        if (!s) continue;
        if (rnd.Chance(0.08f)) s->canMoveOut = false;
        if (rnd.Chance(0.04f)) s->undestroyable = true;
        if (rnd.Chance(0.05f)) s->type = Zestora::Scripts::Level::SquareTypes::WireBlock;
        if (rnd.Chance(0.1f)) s->directionRestriction.push_back(sides[rnd.Range(0, 4)]);
        if (Item* p = s->item) {
            if (rnd.Chance(0.05f)) p->Combinable = false;
            if (rnd.Chance(0.1f)) p->CombinableWithBonus = false;
            p->tutorialUsableItem = rnd.Chance(0.7f);
        }
    }
}

struct Outcome {
    bool found = false;
    Item* tip = nullptr;
    engine::Vector3 direction;
    CombineType type = CombineType::LShape;
    std::vector<Item*> pieces;
    engine::Random::StateWords after{};
};

Outcome Search(AIWorld& w, bool bySquares, const engine::Random::StateWords& state) {
    w.e.random().player.SetState(state);
    Outcome o;
    o.found = w.ai->FindMove(*w.field, bySquares);
    o.tip = o.found ? w.ai->tipItem.get() : nullptr;
    o.direction = w.ai->vDirection;
    o.type = w.ai->currentCombineType;
    o.pieces = w.ai->currentPreCombine;
    o.after = w.e.random().player.State();
    return o;
}

}  // namespace

TEST(AI, SnapshotSearchFindsTheSameMoveAsTheSquareWalk) {
    engine::Random rnd(2024);
    int found = 0;
    for (int round = 0; round < 400; ++round) {
        const int rows = round == 0 ? 12 : rnd.Range(3, 11);
        const int cols = round == 0 ? 12 : rnd.Range(3, 11);
        const int colours = rnd.Range(3, 7);
        AIWorld w(RandomRows(rnd, rows, cols, colours), colours);
        Roughen(rnd, *w.field);
        w.lm->GameStatus = rnd.Chance(0.2f) ? GameState::Tutorial : GameState::Playing;
        w.ai->changeTipAI = rnd.Chance(0.3f);
        w.lm->levelData.enableMarmalade = round % 2 == 0;
        const auto state = w.e.random().player.State();
        const Outcome walk = Search(w, true, state);
        const Outcome fast = Search(w, false, state);
        ASSERT_EQ(fast.found, walk.found) << "round " << round;
        EXPECT_EQ(fast.tip, walk.tip) << "round " << round;
        EXPECT_EQ(fast.direction.x, walk.direction.x) << "round " << round;
        EXPECT_EQ(fast.direction.y, walk.direction.y) << "round " << round;
        EXPECT_EQ(fast.type, walk.type) << "round " << round;
        EXPECT_EQ(fast.pieces, walk.pieces) << "round " << round;
        EXPECT_EQ(fast.after, walk.after) << "round " << round << ": the colour skips draw alike";
        found += walk.found ? 1 : 0;
    }
    EXPECT_GT(found, 100) << "the boards exercise found and missing moves alike";
    EXPECT_LT(found, 390);
}
