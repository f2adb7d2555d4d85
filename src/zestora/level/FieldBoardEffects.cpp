#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/items/PieceEffects.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Level {

void FieldBoard::DestroyItemsAround(Square& square, Items::Item* item) {
    auto* controller = Core::LevelManager::THIS;
    if (!controller) return;
    for (Items::Item* piece : controller->GetItemsAround9(square))
        if (piece && piece != item && (piece->Combinable || Items::PieceEffects::IsExplodable(*piece)))
            piece->DestroyItem(true, true, item, false, false);
    // NOTE: at the edge the 3 × 3 lookup repeats the clamped squares; every square takes one hit
    // from one explosion, however often it shows up in the list.
    const std::vector<Square*> around =
        Items::PieceEffects::Distinct(controller->GetSquaresAroundSquare(square));
    for (Square* s : around) s->DestroyBlock();
    if (square.type == SquareTypes::JellyBlock) {
        LevelData* level = levelData ? levelData : &controller->levelData;
        level->targetObject.CheckSquares(around);
    }
}

}  // namespace Zestora::Scripts::Level
