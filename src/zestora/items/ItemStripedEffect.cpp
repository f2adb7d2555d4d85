/*
 * Clears lines of the field for a striped piece. Going off alone (OnItemDestroyed), it hits its
 * own row or column; in a swap, Check tries the striped pair, then the pair with a wrapped piece,
 * then hands over to a colour bomb or flying partner. The two pair effects share one pattern:
 * collect the squares, remove both pieces without effect, pass the squares to ClearSquares, then
 * call FindMatches. The squares must be collected first, while the pieces still have their place
 * on the field.
 */
#include <set>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/items/ItemStriped.h"
#include "zestora/items/PieceEffects.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Items {
namespace {

bool StillActive(const Item& piece) {
    return !piece.destroying && !piece.gameObject().destroyed() && piece.gameObject().activeInHierarchy();
}

void Append(std::vector<Level::Square*>& to, const std::vector<Level::Square*>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

void ShowBothStripes(Core::LevelManager& controller, engine::GameObject& at) {
    controller.StripedShow(at, true);
    controller.StripedShow(at, false);
}

}  // namespace

void ItemStriped::Check(Item* item1, Item* item2) {
    CheckStripes(item1, item2);
    // CheckStripes may just have removed item1, so it is tested again. The task itself returns at
    // once unless one piece is wrapped and the other striped.
    if (item1 && StillActive(*item1)) StartTask(CheckStripePackage(item1, item2));
    // These partners play the pair themselves and expect to be item1 in their own Check.
    if (item2 &&
        (item2->currentType == ItemsTypes::MULTICOLOR || item2->currentType == ItemsTypes::MARMALADE))
        item2->Check(item2, item1);
}

void ItemStriped::OnItemDestroyed(Item& piece, Item* /*explodedItem*/) {
    Level::Square* square = piece.square;
    auto* controller = Core::LevelManager::THIS;
    // Without a square there is no line to clear, and without the manager no way to find one.
    if (!square || !controller) return;
    const ItemsTypes type = piece.currentType;
    square->DestroyBlock();
    PieceEffects::PlaySound(engine(), "strippedExplosion");
    controller->StripedShow(piece.gameObject(), type == ItemsTypes::HORIZONTAL_STRIPED);
    // Another special piece in the line is destroyed with its effect, so it can go off in turn;
    // this piece is passed along as the one that set it off.
    for (Item* other : GetList(*square))
        if (other != &piece && PieceEffects::IsExplodable(*other))
            other->DestroyItem(true, true, &piece, false, false);
    for (Level::Square* s : GetSquaresInRow(*square, type)) s->DestroyBlock();
}

std::vector<Item*> ItemStriped::GetList(const Level::Square& square) const {
    auto* controller = Core::LevelManager::THIS;
    const Item* self = item();
    if (!controller || !self) return {};
    return self->currentType == ItemsTypes::HORIZONTAL_STRIPED ? controller->GetRow(square.row)
                                                               : controller->GetColumn(square.col);
}

std::vector<Level::Square*> ItemStriped::GetSquaresInRow(const Level::Square& square, ItemsTypes type) {
    auto* controller = Core::LevelManager::THIS;
    if (!controller) return {};
    // Any type other than HORIZONTAL_STRIPED gives the column.
    return type == ItemsTypes::HORIZONTAL_STRIPED ? controller->GetRowSquare(square.row)
                                                  : controller->GetColumnSquare(square.col);
}

void ItemStriped::CheckStripes(Item* item1, Item* item2) {
    if (!item1 || !item2 || !PieceEffects::IsStriped(item1->currentType) ||
        !PieceEffects::IsStriped(item2->currentType))
        return;
    auto* controller = Core::LevelManager::THIS;
    Level::Square* square = item1->square;
    if (!controller || !square) return;
    PieceEffects::PlaySound(engine(), "strippedExplosion");
    ShowBothStripes(*controller, item1->gameObject());
    std::vector<Level::Square*> squares = controller->GetRowSquare(square->row);
    Append(squares, controller->GetColumnSquare(square->col));
    // The crossing square is in both lines. With nine squares in each, the 18 entries become 17,
    // and its block is hit once.
    squares = PieceEffects::Distinct(squares);
    if (square->type == Level::SquareTypes::JellyBlock)
        if (Level::LevelData* level = PieceEffects::LevelOf(*item1))
            level->targetObject.CheckSquares(squares);
    // The pair makes one cross together; each piece going off on its own would add its own line.
    PieceEffects::RemoveWithoutEffect(*item1);
    // Both pieces go before ClearSquares runs, since it would otherwise find them on the cross and
    // destroy them with their effects.
    PieceEffects::RemoveWithoutEffect(*item2);
    ClearSquares(squares, nullptr);
    // NOTE: a swap of two special pieces starts no resolution of its own, so the cross asks for
    // one; otherwise the cleared squares would wait for the next move to be refilled.
    PieceEffects::FindMatches();
}

engine::Task ItemStriped::CheckStripePackage(Item* item1, Item* item2) {
    if (!item1 || !item2) co_return;
    // The swap can come in either order, so the roles are sorted out here. Two wrapped pieces make
    // item1 the package and item2 the striped one, which then fails the type test below.
    Item* package = item1->currentType == ItemsTypes::PACKAGE   ? item1
                    : item2->currentType == ItemsTypes::PACKAGE ? item2
                                                                : nullptr;
    Item* striped = package == item1 ? item2 : item1;
    auto* controller = Core::LevelManager::THIS;
    if (!package || !PieceEffects::IsStriped(striped->currentType) || !controller || !package->square)
        co_return;
    // Sets, because several squares around the package share a row or a column. A package at row
    // 4, column 4 gives rows 3 to 5 and columns 3 to 5; at the edge of the field there are fewer.
    std::set<int> rows;
    std::set<int> cols;
    for (const Level::Square* s : controller->GetSquaresAroundSquare(*package->square)) {
        if (!s) continue;
        rows.insert(s->row);
        cols.insert(s->col);
    }
    std::vector<Level::Square*> squares;
    for (int row : rows) Append(squares, controller->GetRowSquare(row));
    for (int col : cols) Append(squares, controller->GetColumnSquare(col));
    // On a full nine by nine field, three rows and three columns make 54 entries, of which 45 are
    // different squares.
    squares = PieceEffects::Distinct(squares);
    ShowBothStripes(*controller, package->gameObject());
    PieceEffects::RemoveWithoutEffect(*striped);
    PieceEffects::RemoveWithoutEffect(*package);
    PieceEffects::PlaySound(engine(), "explosion2");
    ClearSquares(squares, nullptr);
    PieceEffects::FindMatches();
}

// Takes a list without nulls or duplicates; a square listed twice would have its block hit twice.
// All pieces are handled before the first block of the list is hit here. Pieces that are not
// explodable stay, though the blocks on their squares still take the hit.
void ItemStriped::ClearSquares(const std::vector<Level::Square*>& squares, Item* explodedItem) {
    for (Level::Square* s : squares)
        if (Item* piece = s->item; piece && PieceEffects::IsExplodable(*piece))
            piece->DestroyItem(true, true, explodedItem, false, false);
    for (Level::Square* s : squares) s->DestroyBlock();
}

}  // namespace Zestora::Scripts::Items
