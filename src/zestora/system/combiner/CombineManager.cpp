#include "zestora/system/combiner/CombineManager.h"

#include <algorithm>
#include <utility>

#include "engine/random/Random.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::System::Combiner {

namespace {

using Items::Item;
using Items::ItemsTypes;

bool Contains(const std::vector<Combine*>& list, const Combine* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

bool StopsRuns(const Item& piece) {
    return piece.currentType == ItemsTypes::MULTICOLOR || piece.currentType == ItemsTypes::INGREDIENT;
}

// The pieces of the largest group sharing one row (byRow) or one column; groups are taken in
// the order they first appear, so the first of equal groups wins.
std::vector<Item*> LargestLine(const std::vector<Item*>& pieces, bool byRow) {
    std::vector<std::pair<int, std::vector<Item*>>> groups;
    for (Item* piece : pieces) {
        const int line = byRow ? Combine::RowOf(piece) : Combine::ColOf(piece);
        auto it =
            std::find_if(groups.begin(), groups.end(), [line](const auto& g) { return g.first == line; });
        if (it == groups.end()) {
            groups.push_back({line, {piece}});
        } else {
            it->second.push_back(piece);
        }
    }
    std::vector<Item*> best;
    for (auto& group : groups)
        if (group.second.size() > best.size()) best = std::move(group.second);
    return best;
}

}  // namespace

CombineManager::CombineManager(engine::Assets& assets, engine::Random& random)
    : CombineManager(std::make_unique<BonusItemCombiner>(assets), random) {}

CombineManager::CombineManager(std::unique_ptr<BonusItemCombiner> combiner, engine::Random& random)
    : bonusItemCombiner(std::move(combiner)), random_(random) {}

bool CombineManager::CheckColor(const Item* a, const Item* b) {
    if (!a || !b) return false;
    if (!a->Combinable || !b->Combinable || a->color != b->color) return false;
    // NOTE: the piece being added is tested as well as its neighbour: a colour bomb or an
    // ingredient that happens to carry the run's colour must neither extend nor join a run,
    // or an ingredient could be destroyed by a match instead of reaching the bottom.
    return !StopsRuns(*a) && !StopsRuns(*b);
}

Combine* CombineManager::NewCombine() {
    const std::size_t chunk = poolUsed_ / kPoolChunk;
    if (chunk == pool_.size()) pool_.push_back(std::make_unique<Combine[]>(kPoolChunk));
    Combine* c = &pool_[chunk][poolUsed_ % kPoolChunk];
    ++poolUsed_;
    c->Reset();
    return c;
}

std::vector<Combine> CombineManager::GetCombines(const Level::FieldBoard& field, ItemsTypes prioritise) {
    prioritiseItem = prioritise;
    maxCols = field.fieldData.maxCols;
    maxRows = field.fieldData.maxRows;
    match3Combines.clear();
    tempCombinesPredict.clear();
    dic.Reset(maxCols, maxRows);
    poolUsed_ = 0;
    UseLevelOf(&field);
    ReadField(field);
    vChecking = false;
    ScanPass();
    vChecking = true;
    ScanPass();
    std::vector<Combine> result;
    for (const Combine* c : CheckCombines(dic, match3Combines)) result.push_back(*c);
    return result;
}

void CombineManager::UseLevelOf(const Level::FieldBoard* field) {
    const Level::LevelData* level = field && field->levelData ? field->levelData : nullptr;
    if (!level && Core::LevelManager::THIS) level = &Core::LevelManager::THIS->levelData;
    if (level) bonusItemCombiner->enableMarmalade = level->enableMarmalade;
}

void CombineManager::ReadField(const Level::FieldBoard& field) {
    const auto open = [](const Level::Square& a, const Level::Square* b, engine::Vector2 side) {
        if (!b) return false;
        if (a.directionRestriction.empty() && b->directionRestriction.empty()) return true;
        return !a.IsDirectionRestricted(side) && !b->IsDirectionRestricted(-side);
    };
    scan_.assign(static_cast<std::size_t>(std::max(0, maxCols * maxRows)), ScanCell{});
    const std::size_t count = std::min(scan_.size(), field.squaresArray.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Level::Square* square = field.squaresArray[i];
        if (!square || !square->item) continue;
        Item* piece = square->item;
        ScanCell& cell = scan_[i];
        cell.piece = piece;
        cell.color = piece->color;
        cell.scanned = !piece->destroying && !piece->falling;
        cell.joins = piece->Combinable && !StopsRuns(*piece);
        const int col = static_cast<int>(i) % maxCols, row = static_cast<int>(i) / maxCols;
        cell.openLeft = col > 0 && open(*square, field.squaresArray[i - 1], {-1, 0});
        cell.openUp =
            row > 0 && open(*square, field.squaresArray[i - static_cast<std::size_t>(maxCols)], {0, 1});
    }
}

void CombineManager::ScanPass() {
    const int outer = vChecking ? maxCols : maxRows;
    const int inner = vChecking ? maxRows : maxCols;
    for (int a = 0; a < outer; ++a) {
        for (int b = 0; b < inner; ++b) {
            const int col = vChecking ? a : b, row = vChecking ? b : a;
            const int index = row * maxCols + col;
            const ScanCell& cell = scan_[static_cast<std::size_t>(index)];
            // CheckMatches: a falling or destroying piece is left out of both passes.
            if (!cell.piece || !cell.scanned) continue;
            if (Combine* c = FindCombine(cell, index)) {
                AddItemToCombine(*c, *cell.piece, col, row, index);
            } else {
                dic.SetAt(index, cell.piece, nullptr);
            }
        }
    }
}

Combine* CombineManager::FindCombine(const ScanCell& cell, int index) {
    // Runs grow rightwards in the horizontal pass and downwards in the vertical one, so the
    // piece continues the combination of its left or upper neighbour (CheckColor).
    const bool open = vChecking ? cell.openUp : cell.openLeft;
    if (!open || !cell.joins) return nullptr;
    const int back = vChecking ? index - maxCols : index - 1;
    const ScanCell& neighbour = scan_[static_cast<std::size_t>(back)];
    if (!neighbour.piece || !neighbour.joins || neighbour.color != cell.color) return nullptr;
    if (Combine* c = dic.FindAt(back, neighbour.piece)) return c;
    Combine* c = NewCombine();
    // NOTE: a piece that continues nothing gets no combination object of its own until a
    // neighbour continues it: most pieces stand alone, and a lone piece's combination never
    // counts (it has no entry instead, which every later step treats alike). A neighbour left
    // out of this pass never had a combination, so the piece starts a fresh one without it.
    if (neighbour.scanned) {
        const int ncol = back % maxCols;
        AddItemToCombine(*c, *neighbour.piece, ncol, back / maxCols, back);
    }
    return c;
}

void CombineManager::AddItemToCombine(Combine& combine, Item& piece, int col, int row, int index) {
    combine.AddAt(&piece, col, row);
    dic.SetAt(index, &piece, &combine);
    if (combine.hCount >= 3 || combine.vCount >= 3) {
        combine.color = piece.color;
        if (!Contains(match3Combines, &combine)) match3Combines.push_back(&combine);
    }
}

std::vector<Combine*> CombineManager::CheckCombines(CombineMap& map, const std::vector<Combine*>& found) {
    prioritiseItem = ItemsTypes::NONE;
    std::vector<Combine*> result;
    std::vector<Combine*> merged;
    if (found.size() >= 2) {
        for (Combine* c : found) {
            // Merging never changes c's own list, but a merge redirects the map, so look up
            // every piece afresh.
            for (std::size_t i = 0; i < c->items.size(); ++i) {
                Combine* d = map.Find(c->items[i]);
                if (!d || d == c || Contains(merged, c) || Contains(merged, d)) continue;
                if (d->hCount < 3 && d->vCount < 3) continue;
                merged.push_back(d);
                merged.push_back(c);
                Combine* m = MergeCombines(*c, *d);
                result.push_back(m);
                for (Item* piece : c->items) map.Set(piece, m);
                for (Item* piece : d->items) map.Set(piece, m);
            }
        }
    }
    for (Combine* c : found) {
        if (Contains(merged, c) || c->items.empty()) continue;
        c->nextType = bonusItemCombiner->GetBonusCombine(*c, found_, prioritiseItem);
        if (c->nextType != ItemsTypes::NONE) {
            c->items.clear();
            for (const ItemTemplate& cell : found_)
                if (cell.item && cell.itemRef) c->items.push_back(cell.itemRef);
            result.push_back(c);
            continue;
        }
        if (c->hCount < 3 && c->vCount < 3) continue;
        FilterLines(*c);
        if (c->items.size() > 2) result.push_back(c);
    }
    return result;
}

Combine* CombineManager::MergeCombines(const Combine& c, const Combine& d) {
    Combine* m = NewCombine();
    m->hCount = c.hCount + d.hCount - 1;
    m->vCount = c.vCount + d.vCount - 1;
    m->color = c.color;
    m->items = c.items;
    m->items.insert(m->items.end(), d.items.begin(), d.items.end());
    m->nextType = bonusItemCombiner->GetBonusCombine(*m, found_, prioritiseItem);
    // A merged shape that no grid knows creates nothing and destroys nothing.
    if (m->nextType == ItemsTypes::NONE) m->Reset();
    return m;
}

void CombineManager::FilterLines(Combine& c) const {
    if (c.hCount > c.vCount) {
        c.items = LargestLine(c.items, true);
    } else if (c.vCount > c.hCount) {
        c.items = LargestLine(c.items, false);
    } else {
        std::vector<Item*> row = LargestLine(c.items, true);
        c.items = row.size() <= 2 ? LargestLine(row, false) : std::move(row);
    }
}

std::vector<std::vector<Item*>> CombineManager::GetCombinedItems(const Level::FieldBoard& field,
                                                                 bool setNextItemType) {
    std::vector<std::vector<Item*>> lists;
    const Core::LevelManager* controller = Core::LevelManager::THIS;
    for (const Combine& c : GetCombines(field, ItemsTypes::NONE)) {
        if (c.items.empty()) continue;
        if (setNextItemType && c.nextType != ItemsTypes::NONE) {
            Item* drawn =
                c.items[static_cast<std::size_t>(random_.Range(0, static_cast<int>(c.items.size())))];
            Item* receiver = drawn;
            Item* dragged = controller ? controller->lastDraggedItem.get() : nullptr;
            if (dragged) {
                Item* candidate =
                    dragged->color == drawn->color ? dragged : controller->lastSwitchedItem.get();
                if (std::find(c.items.begin(), c.items.end(), candidate) != c.items.end())
                    receiver = candidate;
            }
            receiver->NextType(c.nextType);
        }
        lists.push_back(c.items);
    }
    return lists;
}

std::vector<Combine> CombineManager::GetMatchesAround(Item& piece) {
    std::vector<Combine> result;
    if (!piece.square) return result;
    UseLevelOf(piece.GetField());
    Combine region;
    region.ConvertToCombine(piece.square->FindMatchesAround(Level::FindSeparating::NONE, 3, nullptr));
    CombineMap map;
    map.Reset();
    for (const Item* p : region.items) map.Set(p, &region);
    for (const Combine* c : CheckCombines(map, {&region})) result.push_back(*c);
    return result;
}

}  // namespace Zestora::Scripts::System::Combiner
