#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/blocks/FieldBlocks.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/FieldGravity.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"
#include "zestora/system/combiner/CombineManager.h"

namespace Zestora::Scripts::Level {
namespace {

using Items::Item;
using Items::ItemsTypes;
using Run = std::vector<Item*>;
using System::Combiner::CombineManager;

// Recolouring passes before the build gives up on a match (only fixed pieces can cause one).
constexpr int kMaxRemovalPasses = 32;

constexpr engine::Vector2 kRight{1, 0};
constexpr engine::Vector2 kDown{0, -1};

int ColorCount(const FieldBoard& board) {
    const int colors = board.levelData ? board.levelData->colorLimit : 4;
    return colors < 1 ? 1 : colors;
}

// Pieces of the same run as `piece` from its square along `step`, across open sides only.
int CountAlong(const Item& piece, engine::Vector2 step) {
    int n = 0;
    const Square* s = piece.square;
    while (s) {
        const Square* next = s->GetOpenNeighbour(step);
        if (!next || !CombineManager::CheckColor(&piece, next->item)) break;
        ++n;
        s = next;
    }
    return n;
}

// The piece is part of a straight run of three or more.
bool InRun(const Item& piece) {
    return 1 + CountAlong(piece, kRight) + CountAlong(piece, -kRight) >= 3 ||
           1 + CountAlong(piece, kDown) + CountAlong(piece, -kDown) >= 3;
}

// Every straight run of three or more: the whole-field scan finds exactly these (it only sees
// straight runs, and a run of three survives its filtering), with the same continuation rule.
std::vector<Run> FindRuns(const FieldBoard& board) {
    std::vector<Run> runs;
    for (const engine::Vector2 step : {kRight, kDown}) {
        for (Square* s : board.squaresArray) {
            Item* first = s ? s->item : nullptr;
            if (!first || first->destroying || first->falling) continue;
            const Square* before = s->GetOpenNeighbour(-step);
            if (before && CombineManager::CheckColor(first, before->item)) continue;  // not the run's start
            Run run{first};
            for (const Square* next = s->GetOpenNeighbour(step);
                 next && CombineManager::CheckColor(first, next->item); next = next->GetOpenNeighbour(step))
                run.push_back(next->item);
            if (run.size() >= 3) runs.push_back(std::move(run));
        }
    }
    return runs;
}

bool StillARun(const Run& run) {
    for (std::size_t i = 1; i < run.size(); ++i)
        if (!CombineManager::CheckColor(run[0], run[i])) return false;
    return true;
}

// Gives the piece a colour with which it is in no run, drawn at random among those; any other
// colour when every colour makes a run.
void Recolour(Item& piece, int colors, engine::Random& random) {
    const int old = piece.color;
    std::vector<int> allowed;
    for (int c = 0; c < colors; ++c) {
        if (c == old) continue;
        piece.color = c;
        if (!InRun(piece)) allowed.push_back(c);
    }
    if (!allowed.empty()) {
        piece.color = random.Pick(allowed);
    } else {
        piece.color = colors > 1 ? (old + 1 + random.Range(0, colors - 1)) % colors : old;
    }
}

// Recolours one free piece of every run until no run is left. Pieces whose colour the level
// fixes keep it; a run made of those alone stays (logged).
void RemoveMatches(FieldBoard& board, const std::vector<Item*>& recolourable, engine::Random& random) {
    const int colors = ColorCount(board);
    for (int pass = 0; pass < kMaxRemovalPasses; ++pass) {
        const std::vector<Run> runs = FindRuns(board);
        if (runs.empty()) return;
        bool changed = false;
        for (const Run& run : runs) {
            if (!StillARun(run)) continue;
            std::vector<Item*> free;
            for (Item* p : run)
                if (std::find(recolourable.begin(), recolourable.end(), p) != recolourable.end())
                    free.push_back(p);
            if (free.empty()) continue;
            Recolour(*random.Pick(free), colors, random);
            changed = true;
        }
        if (!changed) break;
    }
    for (const Run& run : FindRuns(board)) {
        engine::Log("CreateField: a match of fixed pieces stays at column " +
                    std::to_string(run[0]->square->col) + ", row " + std::to_string(run[0]->square->row));
    }
}

}  // namespace

void FieldBoard::CreateField() {
    for (Item* old : gameObject().GetComponentsInChildren<Item>(true)) {
        if (old->square && old->square->item == old) old->square->item = nullptr;
        old->square = nullptr;
        old->gameObject().Destroy();
    }
    CreateSquares();
    FieldGravity::Of(*this);
    auto& random = engine().random().game;
    const int colors = ColorCount(*this);
    std::vector<Item*> recolourable;
    for (Square* s : squaresArray) {
        const SquareBlocks* cell = s ? fieldData.GetCell(s->col, s->row) : nullptr;
        if (!cell || !cell->HoldsPiece()) continue;
        const bool fixedColor = cell->itemColor >= 0;
        Item& item = Item::Create(*s, fixedColor ? cell->itemColor : random.Range(0, colors), cell->itemType);
        if (!fixedColor) recolourable.push_back(&item);
    }
    RemoveMatches(*this, recolourable, random);
    // Spiral and bottle sources make their pieces now, so the targets see them from the start.
    Blocks::FieldBlocks::Of(*this).RunSources();
    if (levelData)
        for (Item* item : GetItems()) levelData->SetItemTarget(*item);
    if (auto* controller = Core::LevelManager::THIS) controller->gameStatus(Core::GameState::WaitForPopup);
}

// Simple pieces are replaced by new ones of random colours, special pieces stay. With `falling`
// the new pieces drop in from one square back.
void FieldBoard::RegenItems(bool falling) {
    auto& random = engine().random().game;
    const int colors = ColorCount(*this);
    const float w = SquareWidth();
    std::vector<Item*> fresh;
    for (Square* s : squaresArray) {
        Item* old = s ? s->item : nullptr;
        if (!old || !old->IsSimple() || old->destroying) continue;
        s->item = nullptr;
        old->square = nullptr;
        old->gameObject().Destroy();
        Item& item = Item::Create(*s, random.Range(0, colors), ItemsTypes::NONE);
        if (falling) {
            item.transform().position(s->transform().position() -
                                      engine::Vector3{s->direction.x * w, s->direction.y * w, 0});
            item.falling = true;
        }
        fresh.push_back(&item);
    }
    RemoveMatches(*this, fresh, random);
    if (levelData)
        for (Item* item : fresh) levelData->SetItemTarget(*item);
}

bool FieldBoard::DestroyingItemsExist() const {
    for (const Item* item : pieces_)
        if (item->destroying && !item->destroyPending()) return true;
    return false;
}

}  // namespace Zestora::Scripts::Level
