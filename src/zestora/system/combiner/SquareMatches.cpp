// The neighbourhood search of Square: the same-coloured, four-connected region around a piece.
#include <algorithm>

#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Level {

namespace {

// Linear search by address.
bool Counted(const std::vector<Square*>& squares, const Square* square) {
    return std::find(squares.begin(), squares.end(), square) != squares.end();
}

// One step of the region walk: count this square's piece and go on to its open sides.
void Collect(Square& square, int color, std::vector<Square*>& counted, FindSeparating separating,
             const std::vector<Square*>* global, std::vector<Items::Item*>& found) {
    Items::Item* piece = square.item;
    if (!piece || piece->destroying || piece->falling || piece->color != color) return;
    // Stopping at counted squares ends the recursion where the region loops back on itself.
    // Squares in the global list also block the walk, so nothing is reached through them.
    if (Counted(counted, &square) || (global && Counted(*global, &square))) return;
    if (piece->currentType == Items::ItemsTypes::MULTICOLOR ||
        piece->currentType == Items::ItemsTypes::INGREDIENT || !piece->Combinable) {
        return;
    }
    const Core::LevelManager* controller = Core::LevelManager::THIS;
    // While onlyFalling is set, only pieces marked justCreatedItem count, and the others also stop
    // the walk.
    if (controller && controller->onlyFalling && !piece->justCreatedItem) return;
    // Recorded before the neighbours are visited, otherwise two adjacent squares would call each
    // other without end.
    counted.push_back(&square);
    found.push_back(piece);
    // Above, below, left, right; a search limited to one axis only walks along it.
    static constexpr engine::Vector2 kSides[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (const engine::Vector2 side : kSides) {
        const bool vertical = side.x == 0;
        if (separating == FindSeparating::HORIZONTAL && vertical) continue;
        if (separating == FindSeparating::VERTICAL && !vertical) continue;
        // Goes on only where GetOpenNeighbour yields a square.
        if (Square* next = square.GetOpenNeighbour(side))
            Collect(*next, color, counted, separating, global, found);
    }
}

}  // namespace

// Returns the whole region or nothing. With both axes allowed the pieces need not form a line:
// three in an L satisfy `matches` = 3.
std::vector<Items::Item*> Square::FindMatchesAround(FindSeparating separating, int matches,
                                                    std::vector<Square*>* countedSquaresGlobal) {
    if (!item || !item->Combinable) return {};
    std::vector<Square*> counted;
    std::vector<Items::Item*> region =
        FindMoreMatches(item->color, counted, separating, countedSquaresGlobal);
    if (countedSquaresGlobal) {
        // Done before the size test, so squares of a region that turns out too small are also
        // skipped by later searches sharing this list.
        for (Square* square : counted)
            if (!Counted(*countedSquaresGlobal, square)) countedSquaresGlobal->push_back(square);
    }
    // The walk adds one entry per square, so a piece found on several squares would otherwise
    // count more than once towards `matches`.
    std::vector<Items::Item*> distinct;
    for (Items::Item* piece : region)
        if (std::find(distinct.begin(), distinct.end(), piece) == distinct.end()) distinct.push_back(piece);
    if (static_cast<int>(distinct.size()) < matches) return {};
    return distinct;
}

// Applies no minimum size and leaves the global list unchanged. The result is empty when this
// square's own piece is missing or not of `color`, since the walk starts here.
std::vector<Items::Item*> Square::FindMoreMatches(int color, std::vector<Square*>& countedSquares,
                                                  FindSeparating separating,
                                                  std::vector<Square*>* countedSquaresGlobal) {
    std::vector<Items::Item*> found;
    Collect(*this, color, countedSquares, separating, countedSquaresGlobal, found);
    return found;
}

}  // namespace Zestora::Scripts::Level
