/*
 * Plays out what follows a move: FallingDown repeats passes of destroying marked pieces, waiting
 * for falls and marking new combines until the board is still, then frees dragging and checks for
 * a win or loss. FindMatches is the way in, and findMatchesStarted keeps it to one loop at a time.
 * The destroyNext flag links the passes, since one pass sets it and the next collects it. A board
 * without moves goes from NoMatches through NoMatchesCor and ReGenLevel to RegenMatches, which
 * hides, recolours and shows the pieces again. The idle direction animation starts a new round
 * only while playing and while no match loop runs.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/task/Waits.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/AI.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/level/WaitWhileCollect.h"
#include "zestora/level/WaitWhileDestroyPipeline.h"
#include "zestora/level/WaitWhileDestroying.h"
#include "zestora/level/WaitWhileFall.h"
#include "zestora/system/combiner/CombineManager.h"

namespace Zestora::Scripts::Core {

using engine::Log;
using System::Combiner::Combine;

void LevelManager::FindMatches() {
    if (!findMatchesStarted) {
        StartTask(FallingDown());
    } else {
        // A request made during a run is not lost: BoardIsStill reads this flag and holds the loop
        // for another pass.
        checkMatchesAgain = true;
    }
}

engine::Task LevelManager::FindMatchDelay() {
    co_await engine::Seconds(0.2f);
    if (THIS) THIS->FindMatches();
}

// Passes count from 1, and combines are marked from pass 2 on. A match that nobody has marked yet
// is therefore seen but left alone in pass 1, marked at the end of pass 2 and destroyed at the
// start of pass 3. Pieces that already carry destroyNext go in pass 1.
engine::Task LevelManager::FallingDown() {
    findMatchesStarted = true;
    if (THIS) THIS->thrivingBlockDestroyed = false;
    combo = 0;
    if (Level::AI::THIS) Level::AI::THIS->allowShowTip = false;
    destLoopIterations = 0;
    while (FieldBoard* board = field()) {
        // Cleared before the waits below, so that a FindMatches call arriving during them is still
        // set when BoardIsStill looks.
        checkMatchesAgain = false;
        ++destLoopIterations;
        std::vector<Item*> marked;
        for (Item* piece : board->GetItems(false, nullptr, true))
            if (piece->destroyNext) marked.push_back(piece);
        if (!marked.empty()) {
            PlaySound("match");
            co_await Level::WaitWhileDestroyPipeline(marked);
        }
        co_await Level::WaitWhileDestroying(board);
        co_await engine::While([this] { return StopFall(); });
        co_await Level::WaitWhileFall(field(), true);
        co_await Level::WaitWhileCollect();
        // The board is fetched again because it may have gone during the waits; leaving by break
        // still runs the closing steps that free dragging and clear the flags.
        if (!field() || BoardIsStill()) break;
        MarkCombinesForNextPass(destLoopIterations);
        if (animateItems.empty()) RecountTargets();
        // NOTE: every pass lasts at least one frame, so a board that never settles (a square no
        // piece can reach) keeps the game running instead of spinning inside one frame.
        co_await engine::NextFrame{};
    }
    PraiseCombo();
    DragBlocked(false);
    // Must be cleared before the move finder and the turn-end listeners run: a FindMatches call
    // from them would otherwise only set checkMatchesAgain, which no loop would read any more.
    findMatchesStarted = false;
    checkMatchesAgain = false;
    if (GameStatus != GameState::Playing) co_return;
    StartMoveFinder();
    // A status change made during StartMoveFinder ends the turn here, without OnTurnEnd or the win
    // check.
    if (GameStatus != GameState::Playing) co_return;
    if (!animateItems.empty()) co_await engine::Until([this] { return animateItems.empty(); });
    OnTurnEnd.Raise();
    if (THIS) THIS->CheckWinLose();
}

// Limits the cascades of the win bonus. BoardIsStill and MarkCombinesForNextPass must both use
// this test: a match that still counted but was no longer marked would keep the loop running for
// ever.
bool LevelManager::BonusPassesSpent() const {
    return GameStatus == GameState::PreWinAnimations && destLoopIterations > kBonusMatchPasses;
}

// A missing board counts as still, so the loop can end. Otherwise a remaining match, a piece being
// destroyed, an empty square or a new request each ask for another pass.
bool LevelManager::BoardIsStill() {
    FieldBoard* board = field();
    if (!board) return true;
    const std::vector<Combine> combines = CombineManager().GetCombines(*board, Items::ItemsTypes::NONE);
    const bool anyMatch =
        !BonusPassesSpent() &&
        std::any_of(combines.begin(), combines.end(), [](const Combine& c) { return !c.items.empty(); });
    return !anyMatch && !board->DestroyingItemsExist() && board->GetEmptySquares().empty() &&
           !checkMatchesAgain;
}

// Only sets flags and forms special pieces; the destruction itself waits for the top of the next
// FallingDown pass.
void LevelManager::MarkCombinesForNextPass(int pass) {
    // Matches seen on the first pass may still be falling into place; they are marked on the next.
    if (pass < 2 || BonusPassesSpent()) return;
    FieldBoard* board = field();
    if (!board) return;
    std::vector<Combine> combines = CombineManager().GetCombines(*board, Items::ItemsTypes::NONE);
    const auto fresh = [](const Combine& c) {
        return std::any_of(c.items.begin(), c.items.end(),
                           [](const Item* p) { return p->dontDestroyForThisCombine; });
    };
    // NOTE: a piece that changed its kind outside the destruction pipeline (a colour bomb's copies,
    // a pre-level boost) is spared by one pass only; kept for ever, its match would hold the loop
    // for ever.
    for (const Combine& c : combines)
        if (fresh(c))
            for (Item* p : c.items) p->dontDestroyForThisCombine = false;
    std::erase_if(combines, fresh);
    for (const Combine& c : combines) {
        if (c.items.empty()) continue;
        // Drawn before the nextType test, so a combine that makes no special piece also calls the
        // game random stream. Moving the draw below the test could change the results that follow.
        Item* drawn = c.items[static_cast<std::size_t>(
            engine().random().game.Range(0, static_cast<int>(c.items.size())))];
        if (c.nextType == Items::ItemsTypes::NONE) continue;
        // A special piece drawn goes off with its run; the new one forms on a plain piece.
        if (Item* chosen = Item::ChooseForNextType(c.items, drawn)) {
            chosen->NextType(c.nextType);
            chosen->SpareFrom(c.items);
        }
    }
    // A piece shared by two crossing combines is simply flagged twice, which changes nothing.
    for (const Combine& c : combines)
        for (Item* piece : c.items) piece->destroyNext = true;
}

void LevelManager::RecountTargets() {
    for (Level::TargetCounter& target : levelData.TargetCounters) target.GetCount(false);
}

// Needs a combo of at least 3 while playing. A smaller combo is left as it is, and FallingDown
// sets it to 0 when the next run starts.
void LevelManager::PraiseCombo() {
    if (combo < 3 || GameStatus != GameState::Playing) return;
    std::vector<engine::GameObject*> words;
    for (const ObjectRef& ref : gratzWords)
        if (engine::GameObject* w = ref.get()) words.push_back(w);
    if (!words.empty()) {
        // The cosmetic stream keeps this choice from using up numbers of the game stream, which
        // decides special pieces and colours.
        engine::GameObject* word = words[static_cast<std::size_t>(
            engine().random().cosmetic.Range(0, static_cast<int>(words.size())))];
        // Switching off first makes a word that is still active from an earlier combo go through
        // its activation again.
        word->SetActive(false);
        word->SetActive(true);
    }
    combo = 0;
    OnCombo.Raise();
}

// moveID rises whatever the limit type is, because ResetBlock uses it to tell whether its move is
// over.
void LevelManager::SpendMove() {
    if (levelData.limitType == Level::LIMIT::MOVES) levelData.limit -= 1;
    moveID += 1;
}

// Removes each entry of this blocker, so one call undoes repeated holds. The pointer is only
// compared, not followed.
void LevelManager::ReleaseFall(const Blocks::GameBlocker* blocker) {
    _stopFall.erase(std::remove(_stopFall.begin(), _stopFall.end(), blocker), _stopFall.end());
}

// Each call also starts a timer, so that a block nobody lifts does not lock the player out for the
// rest of the move.
void LevelManager::DragBlocked(bool value) {
    dragBlocked = value;
    StartTask(ResetBlock(moveID));
}

// Lifts the block only within the move it was started in: a timer started at moveID 7 does nothing
// once SpendMove has made it 8.
engine::Task LevelManager::ResetBlock(int id) {
    co_await engine::Seconds(3.0f);
    if (THIS && id == THIS->moveID && dragBlocked) dragBlocked = false;
}

void LevelManager::NoMatches() {
    FieldBoard* board = field();
    if (board && !board->fieldData.noRegenLevel) StartTask(NoMatchesCor());
}

engine::Task LevelManager::NoMatchesCor() {
    if (GameStatus != GameState::Playing) co_return;
    DragBlocked(true);
    PlaySound("noMatch");
    if (engine::GameObject* banner = NoMoreMatches.get()) banner->SetActive(true);
    // RegenMatches relies on this status for its opening delay and for the return to Playing. It
    // also turns away a second NoMatchesCor, which starts only while playing.
    gameStatus(GameState::RegenLevel);
    co_await engine::Seconds(1.0f);
    ReGenLevel();
}

void LevelManager::ReGenLevel() {
    DragBlocked(true);
    StartTask(RegenMatches(false));
    // Raised once the task is started, not when it ends, so listeners may meet a board that is
    // still hidden and being recoloured.
    OnLevelLoaded.Raise();
}

// With onlyFallingMode the present pieces are kept instead of regenerated, and dragging is not
// freed here. In both modes the pieces stay hidden until ShowAgain at the end.
engine::Task LevelManager::RegenMatches(bool onlyFallingMode) {
    if (GameStatus == GameState::RegenLevel) co_await engine::Seconds(0.5f);
    if (onlyFallingMode) {
        if (THIS) THIS->onlyFalling = true;
    } else if (FieldBoard* board = field()) {
        board->RegenItems(false);
    }
    if (FieldBoard* board = field())
        for (Item* piece : board->GetItems(false, nullptr, true)) piece->Hide(true);
    co_await engine::FixedStep{};
    // NOTE: recolouring at random may take very long on a small palette or a dense board, so after
    // a bounded number of passes the remaining pieces get colours that cannot line up in three.
    for (int pass = 0;; ++pass) {
        co_await Level::WaitWhileFall(field(), true);
        const std::vector<std::vector<Item*>> matches = RegenMatchesNow();
        co_await engine::EndOfFrame{};
        if (matches.empty()) break;
        std::vector<Item*> pieces;
        for (const auto& match : matches) pieces.insert(pieces.end(), match.begin(), match.end());
        // Passes 0 to kRegenRecolourPasses - 1 recolour at random. The next pass that still finds
        // a match recolours by rule and leaves the loop, even if a match remains.
        if (pass < kRegenRecolourPasses) {
            for (Item* piece : pieces) piece->GenColor();
        } else {
            RecolourWithoutRuns(pieces);
            if (!RegenMatchesNow().empty())
                Log("LevelManager: regeneration left a match the palette cannot avoid");
            break;
        }
    }
    SetPreBoosts();
    if (!onlyFallingMode) DragBlocked(false);
    if (THIS) THIS->onlyFalling = false;
    // Goes back to Playing only from RegenLevel, so a status set by someone else meanwhile is not
    // overwritten.
    if (GameStatus == GameState::RegenLevel) gameStatus(GameState::Playing);
    co_await engine::EndOfFrame{};
    ShowAgain();
}

std::vector<std::vector<LevelManager::Item*>> LevelManager::RegenMatchesNow() {
    std::vector<std::vector<Item*>> matches;
    FieldBoard* board = field();
    if (!board) return matches;
    matches = CombineManager().GetCombinedItems(*board, false);
    if (Level::AI* ai = Level::AI::THIS) matches.push_back(ai->GetMarmaladeCombines());
    for (auto& match : matches) std::erase(match, nullptr);
    // The caller takes an empty result as finished. The list from the AI is added even when it
    // holds nothing, so without this step the result would not become empty while an AI exists.
    std::erase_if(matches, [](const std::vector<Item*>& m) { return m.empty(); });
    return matches;
}

void LevelManager::RecolourWithoutRuns(const std::vector<Item*>& pieces) {
    FieldBoard* board = field();
    if (!board) return;
    // At least one colour, so that the search below always has a candidate.
    const int colors = std::max(1, levelData.colorLimit);
    // A set, because a piece that belongs to two matches appears twice in the list.
    std::set<Item*> pending(pieces.begin(), pieces.end());
    // The colour a cell holds for the run test; pieces still to be recoloured count as no colour.
    auto colourAt = [&](int col, int row) -> int {
        const Square* s = board->GetSquare(col, row, false);
        if (!s || !s->item || pending.count(s->item) != 0) return -1;
        return s->item->color;
    };
    // Counts the threes that colour c would complete, up to three per direction: two cells before,
    // two after, or one on each side. With c = 2 and a row of 2 2 [cell] 2 followed by another
    // colour, the first and last cases hold, giving 2.
    auto runsWith = [&](int col, int row, int c) {
        int runs = 0;
        const int dirs[2][2] = {{1, 0}, {0, 1}};
        for (const auto& d : dirs) {
            const int a1 = colourAt(col - d[0], row - d[1]), a2 = colourAt(col - 2 * d[0], row - 2 * d[1]);
            const int b1 = colourAt(col + d[0], row + d[1]), b2 = colourAt(col + 2 * d[0], row + 2 * d[1]);
            if (a1 == c && a2 == c) ++runs;
            if (b1 == c && b2 == c) ++runs;
            if (a1 == c && b1 == c) ++runs;
        }
        return runs;
    };
    // Row by row: a cell then only has to avoid the two colours its finished left and upper
    // neighbours could complete, which three colours always allow.
    std::vector<Item*> order(pending.begin(), pending.end());
    // A piece without a square has no row or column to sort by and keeps its colour.
    std::erase_if(order, [](const Item* p) { return p->square == nullptr; });
    // The set is ordered by address, which can differ between runs; sorting by place keeps the
    // sequence of random picks repeatable.
    std::sort(order.begin(), order.end(), [](const Item* a, const Item* b) {
        return a->square->row != b->square->row ? a->square->row < b->square->row
                                                : a->square->col < b->square->col;
    });
    for (Item* piece : order) {
        const Square* s = piece->square;
        std::vector<int> free;
        int bestColour = 0, bestRuns = 1 << 30;
        for (int c = 0; c < colors; ++c) {
            const int runs = runsWith(s->col, s->row, c);
            if (runs == 0) free.push_back(c);
            // The fallback when no colour is free. The strict comparison keeps the lowest colour
            // on a tie: runs of 2, 1, 1 give colour 1.
            if (runs < bestRuns) bestRuns = runs, bestColour = c;
        }
        piece->color = free.empty() ? bestColour : engine().random().game.Pick(free);
        if (board->levelData) board->levelData->SetItemTarget(*piece);
        // Only now do later cells see this piece's colour, so it has to follow the choice.
        pending.erase(piece);
    }
}

void LevelManager::ShowAgain() {
    FieldBoard* board = field();
    if (!board) return;
    for (Item* piece : board->GetItems(false, nullptr, true)) {
        // Saved before the scale is zeroed, as it is the tween's end value. Zeroing comes before
        // Hide(false) so that the piece is not uncovered at full size.
        const engine::Vector3 scale = piece->transform().localScale();
        piece->transform().localScale({0, 0, 0});
        piece->Hide(false);
        engine::Transform* t = &piece->transform();
        engine().tweens().To([t] { return t->localScale(); }, [t](engine::Vector3 v) { t->localScale(v); },
                             scale, 0.3f);
    }
}

// Special pieces stay. With withoutEffects the plain pieces only get the animation trigger;
// DestroyItem is not called here.
void LevelManager::DestroyItems(bool withoutEffects) {
    FieldBoard* board = field();
    if (!board) return;
    for (Item* piece : board->GetItems(false, nullptr, true)) {
        if (piece->currentType != Items::ItemsTypes::NONE) continue;
        if (withoutEffects) {
            piece->anim.SetTrigger("disappear");
        } else {
            piece->DestroyItem(false, true, nullptr, false, false);
        }
    }
}

engine::Task LevelManager::IdleItemsDirection() {
    FieldBoard* first = field();
    if (!first) co_return;
    std::vector<engine::Vector2> directions;
    for (const Square* s : first->squaresArray)
        if (s && std::find(directions.begin(), directions.end(), s->direction) == directions.end())
            directions.push_back(s->direction);
    // Judged once, on the board present at the start: if its squares all share one direction, the
    // task ends for good.
    if (directions.size() <= 1) co_return;
    for (;;) {
        co_await engine::Seconds(3.0f);
        if (GameStatus != GameState::Playing || findMatchesStarted) {
            co_await engine::Seconds(1.0f);
            continue;
        }
        FieldBoard* board = field();
        if (!board) co_return;
        // NOTE: a group's animation is awaited, and meanwhile pieces of later groups may be
        // destroyed (a blast, a fall into a match); the groups hold them by handle.
        std::vector<std::vector<Ref<Item>>> groups = DirectionGroups(*board);
        for (const std::vector<Ref<Item>>& group : groups) {
            // Shared because the callbacks can outlive this step of the loop. The first piece to
            // finish sets it, so the wait does not last until the slowest one.
            auto finished = std::make_shared<bool>(false);
            std::vector<Ref<Item>> animated;
            for (const Ref<Item>& ref : group) {
                Item* piece = ref.get();
                if (!piece || piece->destroying) continue;
                piece->StartTask(piece->DirectionAnimation([finished] { *finished = true; }));
                animated.push_back(ref);
            }
            // NOTE: a group whose pieces all went (or began their destruction) gives no call back;
            // it is skipped instead of waited for.
            const std::function<bool()> groupDone = [finished, animated] {
                return *finished || std::none_of(animated.begin(), animated.end(),
                                                 [](const Ref<Item>& r) { return r && !r->destroying; });
            };
            co_await engine::Until(groupDone);
        }
        co_await engine::Seconds(1.0f);
    }
}

auto LevelManager::DirectionGroups(FieldBoard& board) -> std::vector<std::vector<Ref<Item>>> {
    // Groups in order of first appearance, then by their deepest square, highest first.
    std::vector<std::pair<const Square*, std::vector<Item*>>> groups;
    for (Item* piece : board.GetItems(false, nullptr, true)) {
        const Square* square = piece->square;
        if (!square) continue;
        // Squares of one group share its first square as key; a square without a group is its own
        // key.
        const Square* key = square->squaresGroup.empty() ? square : square->squaresGroup.front();
        auto it = std::find_if(groups.begin(), groups.end(), [key](const auto& g) { return g.first == key; });
        if (it == groups.end()) {
            groups.push_back({key, {}});
            it = groups.end() - 1;
        }
        it->second.push_back(piece);
    }
    auto highest = [](const std::vector<Item*>& items) {
        int best = -1;
        for (const Item* p : items) best = std::max(best, p->square ? p->square->orderInSequence : -1);
        return best;
    };
    // Stable, so equal groups keep their order of appearance: highest values of 4, 7, 4 come out
    // as 7, then the two 4s as they were.
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const auto& a, const auto& b) { return highest(a.second) > highest(b.second); });
    std::vector<std::vector<Ref<Item>>> handles;
    for (const auto& group : groups) {
        std::vector<Ref<Item>>& pieces = handles.emplace_back();
        for (Item* piece : group.second) pieces.push_back(piece->handle<Item>());
    }
    return handles;
}

}  // namespace Zestora::Scripts::Core
