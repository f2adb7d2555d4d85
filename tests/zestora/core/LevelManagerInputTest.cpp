/*
 * Drives boost buttons and pointer presses against small boards and checks what LevelManager does
 * with them. Each test builds a SwapWorld, sets up buttons or state, activates a button or presses
 * a square's centre, and then reads the manager's state, the wallet and the pieces. An activated
 * boost stays held by the manager until a press uses it up or its button is activated again, and
 * the wallet is charged at use, not at selection. Frames are run between steps where a release, a
 * destruction or a drag has to take effect before the next check.
 */
#include <gtest/gtest.h>

#include "../items/SwapWorld.h"

namespace {

using namespace swap_test;

// Column 1, row 1 holds .M and column 2, row 1 holds .2I, the two pieces the bomb test expects a
// boost to refuse. Moving them means changing the coordinates in that test's cases.
const std::vector<std::string> kBoard = {
    ".0 .1 .2 .3",
    ".1 .M .2I .0",
    ".2 .3 .0 .1",
};

// The amount follows the level's limit kind, not the boost's own name. From a limit of 20,
// ExtraMoves on a TIME level gives 20 + 30 = 50, and ExtraTime on a MOVES level gives 20 + 5 = 25.
// In the Tutorial state the limit still grows but the wallet keeps both boosts.
TEST(LevelManagerInput, ExtraBoostsAddByTheLevelsLimitKind) {
    struct Case {
        BoostType boost;
        LIMIT kind;
        GameState state;
        int added;
        int spent;
    };
    for (const Case& c : {Case{BoostType::ExtraMoves, LIMIT::MOVES, GameState::Playing, 5, 1},
                          Case{BoostType::ExtraMoves, LIMIT::TIME, GameState::Playing, 30, 1},
                          Case{BoostType::ExtraTime, LIMIT::MOVES, GameState::Playing, 5, 1},
                          Case{BoostType::ExtraTime, LIMIT::TIME, GameState::Tutorial, 30, 0}}) {
        SwapWorld w(kBoard, c.kind, 20);
        w.lm->GameStatus = c.state;
        BoostIcon& button = w.Button(c.boost, 2);
        BoostIcon& otherButton = w.Button(BoostType::Bomb, 1);
        button.ActivateBoost();
        const std::string what =
            std::string(BoostTypeName(c.boost)) + " on " + std::string(LIMITName(c.kind));
        EXPECT_EQ(w.lm->levelData.Limit(), 20 + c.added) << what;
        EXPECT_EQ(w.wallet->BoostCount(c.boost), 2 - c.spent) << what;
        // These boosts take effect at once, so none may stay held waiting for a press on the
        // board.
        EXPECT_FALSE(w.lm->HasActivatedBoost()) << what;
        // The Tutorial case makes no claim about the other button's lock.
        if (c.state == GameState::Playing) {
            EXPECT_FALSE(otherButton.locked) << what << ": buttons unlocked again";
        }
    }
}

TEST(LevelManagerInput, ActiveBoostLocksTheOtherButtonsUntilItIsDeselected) {
    SwapWorld w(kBoard);
    BoostIcon& bomb = w.Button(BoostType::Bomb, 1);
    BoostIcon& area = w.Button(BoostType::ExplodeArea, 1);
    bomb.ActivateBoost();
    EXPECT_TRUE(w.lm->IsActivatedBoost(&bomb));
    EXPECT_TRUE(area.locked);
    EXPECT_FALSE(bomb.locked);
    // The second button is activated while locked, so the bomb must remain the held boost.
    area.ActivateBoost();
    EXPECT_TRUE(w.lm->IsActivatedBoost(&bomb)) << "a locked button does nothing";
    // Activating the held boost's own button a second time works as a toggle and gives the other
    // buttons back.
    bomb.ActivateBoost();
    EXPECT_FALSE(w.lm->HasActivatedBoost());
    EXPECT_FALSE(area.locked);
    EXPECT_EQ(w.wallet->BoostCount(BoostType::Bomb), 1) << "deselecting spends nothing";
}

TEST(LevelManagerInput, ButtonWithoutBoostsOpensTheShopAndRetriesAfterThePurchase) {
    SwapWorld w(kBoard);
    BoostIcon& bomb = w.Button(BoostType::Bomb, 0);
    bomb.ActivateBoost();
    EXPECT_TRUE(w.boostShop->activeSelf());
    EXPECT_FALSE(w.lm->HasActivatedBoost());
    // The last argument is the number added, so the count goes from 0 to 1 and the repeated
    // activation has something to select.
    w.wallet->BuyBoost(BoostType::Bomb, 0, 1);
    // The call names no button, so the one that opened the shop has to be remembered from the
    // first activation.
    BoostIcon::RepeatAfterPurchase();
    EXPECT_TRUE(w.lm->IsActivatedBoost(&bomb));
}

TEST(LevelManagerInput, BombHitsASimplePieceButNotAColourBombOrAnIngredient) {
    struct Case {
        int col, row;
        bool used;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 1, false}, Case{2, 1, false}}) {
        SwapWorld w(kBoard);
        BoostIcon& bomb = w.Button(BoostType::Bomb, 1);
        bomb.ActivateBoost();
        // A handle is kept because the piece may be gone by the last check. Its get() then gives
        // null, which counts as destroyed, where a raw pointer would dangle.
        const engine::Handle<Item> piece = w.At(c.col, c.row)->handle<Item>();
        w.Press(w.Centre(c.col, c.row));
        EXPECT_EQ(!w.lm->HasActivatedBoost(), c.used) << c.col << "," << c.row;
        EXPECT_EQ(w.wallet->BoostCount(BoostType::Bomb), c.used ? 0 : 1);
        EXPECT_EQ(piece->dragThis, !c.used) << "a refused boost leaves the press to start a drag";
        // The release comes before the wait so that a refused press, which began a drag, does not
        // go on dragging during that second.
        w.e.input().PointerUp(w.Centre(c.col, c.row));
        w.e.RunSeconds(1.0);
        EXPECT_EQ(!piece.get() || piece->destroying, c.used) << c.col << "," << c.row;
    }
}

TEST(LevelManagerInput, BombOnABlockedSquareGoesThroughTheSquare) {
    SwapWorld w({".0 .1 .2", ".1 .2 .0", ".2 .0 .1"});
    Square* blocked = w.field->GetSquare(1, 1, false);
    blocked->item->gameObject().Destroy();
    blocked->SetType(SquareTypes::EmptySquare, 1, SquareTypes::SolidBlock, 1);
    BoostIcon& bomb = w.Button(BoostType::Bomb, 1);
    // Gives the destroyed item a frame to go away, so that the press meets a square holding a
    // block and no piece.
    w.e.RunFrames(1);
    bomb.ActivateBoost();
    w.Press(w.Centre(1, 1));
    EXPECT_EQ(w.lm->lastTouchedSquare.get(), blocked);
    EXPECT_FALSE(w.lm->HasActivatedBoost());
    w.e.RunSeconds(1.0);
    EXPECT_TRUE(blocked->subSquares.empty()) << "the block was destroyed";

    // A plain square has no block: the square path leaves the boost for the piece on it.
    ASSERT_EQ(w.wallet->BoostCount(BoostType::Bomb), 0);
    // The first bomb was spent on the block, so another is needed before the button can be
    // activated again.
    w.wallet->BuyBoost(BoostType::Bomb, 0, 1);
    bomb.ActivateBoost();
    const engine::Handle<Item> piece = w.At(0, 0)->handle<Item>();
    // The pointer is still down from the press on the block. Without this release and a frame, the
    // next press would not be a new one.
    w.e.input().PointerUp(w.Centre(1, 1));
    w.e.RunFrames(1);
    w.Press(w.Centre(0, 0));
    EXPECT_FALSE(w.lm->HasActivatedBoost());
    w.e.RunSeconds(1.0);
    EXPECT_TRUE(!piece.get() || piece->destroying);
}

// The same press is made twice, with the shop open and then closed. The second half shows that the
// press itself is valid, so the shop must be what stopped the first.
TEST(LevelManagerInput, PressIsIgnoredWhileTheBoostShopIsOpen) {
    SwapWorld w(kBoard);
    int startPlay = 0;
    LevelManager::OnStartPlay.Add([&] { ++startPlay; });
    w.boostShop->SetActive(true);
    w.Press(w.Centre(0, 0));
    EXPECT_FALSE(w.At(0, 0)->dragThis);
    EXPECT_EQ(w.lm->lastTouchedItem.get(), nullptr);
    EXPECT_EQ(startPlay, 0);
    // Ends the ignored press completely before the shop closes, so the later drag can come only
    // from the second press.
    w.e.input().PointerUp(w.Centre(0, 0));
    w.e.RunFrames(1);
    w.boostShop->SetActive(false);
    w.Press(w.Centre(0, 0));
    EXPECT_TRUE(w.At(0, 0)->dragThis);
    EXPECT_EQ(startPlay, 1);
}

// Map refuses the press, and Playing accepts it. Tutorial accepts it while tutorialTime is off.
// With tutorialTime on, it needs a piece marked tutorialUsableItem.
TEST(LevelManagerInput, PressesOutsidePlayOrOnUnusablePiecesDoNothing) {
    struct Case {
        GameState state;
        bool tutorialTime;
        bool usable;
        bool drags;
    };
    for (const Case& c :
         {Case{GameState::Map, false, false, false}, Case{GameState::Tutorial, false, false, true},
          Case{GameState::Tutorial, true, false, false}, Case{GameState::Tutorial, true, true, true},
          Case{GameState::Playing, false, false, true}}) {
        SwapWorld w(kBoard);
        w.lm->GameStatus = c.state;
        w.lm->tutorialTime = c.tutorialTime;
        w.At(0, 0)->tutorialUsableItem = c.usable;
        w.Press(w.Centre(0, 0));
        EXPECT_EQ(w.At(0, 0)->dragThis, c.drags) << static_cast<int>(c.state) << c.tutorialTime << c.usable;
        // This matters for the case that starts with tutorialTime on: an accepted press must also
        // switch it off.
        if (c.drags) {
            EXPECT_FALSE(w.lm->tutorialTime);
        }
    }
}

TEST(LevelManagerInput, PressBesideEveryPieceDoesNotDragThePieceTouchedBefore) {
    SwapWorld w({".0 .1 .2", ".1 .2 .0"});
    Item* earlier = w.At(0, 0);
    w.Press(w.Centre(0, 0));
    w.e.input().PointerUp(w.Centre(0, 0));
    w.e.RunFrames(1);
    EXPECT_FALSE(earlier->dragThis) << "the release ends the drag";
    // Leaves the cell without a piece, so the drag below starts on nothing while the manager may
    // still remember the piece touched earlier.
    w.At(2, 1)->gameObject().Destroy();
    w.e.RunFrames(1);
    w.Drag(w.Centre(2, 1), {0.f, 0.6f});
    w.e.RunSeconds(0.5);
    EXPECT_EQ(w.At(0, 0), earlier);
    EXPECT_FALSE(earlier->dragThis);
    // A move count of 0 shows that the drag over the empty cell swapped nothing.
    EXPECT_EQ(w.lm->MoveID(), 0);
}

TEST(LevelManagerInput, HotkeysWorkOnlyWhenSwitchedOn) {
    for (const bool on : {false, true}) {
        SwapWorld w(kBoard);
        w.lm->DebugSettings.enableHotkeys = on;
        // The Lose key is sent in both rounds. With hotkeys on, the limit drops from 10 to 1, and
        // with them off it stays at 10.
        w.e.input().KeyDown(engine::KeyFromName(w.lm->DebugSettings.Lose));
        w.e.RunFrames(1);
        EXPECT_EQ(w.lm->levelData.Limit(), on ? 1 : 10);
    }
}

}  // namespace
