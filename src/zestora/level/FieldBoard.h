#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "zestora/level/FieldData.h"

namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::Level {

class Square;
class LevelData;

// One playing field: its squares (child objects, each with a Square) and its definition.
class FieldBoard : public engine::Component {
public:
    // maxRows × maxCols cells, row-major (index = row × maxCols + col); null where no square was made.
    std::vector<Square*> squaresArray;
    FieldData fieldData;
    // Marks the field's position; unset: the field has no pivot.
    engine::Handle<engine::GameObject> pivot;
    // The level in play this field belongs to (colour count, targets); null in bare tests.
    LevelData* levelData = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Builds squares and pieces from `fieldData` and starts the removal of initial matches; the end
    // of that removal sets the game state WaitForPopup.
    void CreateField();
    // Makes one Square object per cell of `fieldData` (NONE cells too), with type, layers,
    // direction, walls, entry marks and entry links; no pieces. Replaces any earlier squares.
    void CreateSquares();

    // `safe`: the position is clamped into the field; otherwise null outside it.
    [[nodiscard]] Square* GetSquare(int col, int row, bool safe = false) const;
    [[nodiscard]] engine::Vector2 GetPosition() const;
    [[nodiscard]] std::vector<Items::Item*> GetItems(bool onlySimple = false,
                                                     const std::vector<Items::Item*>* exceptItems = nullptr,
                                                     bool nonDestroying = false) const;
    // Distinct random simple, non-destroying pieces, at most `count` (game random stream).
    [[nodiscard]] std::vector<Items::Item*> GetRandomItems(int count);
    // Squares waiting for a piece: free, empty, nothing solid above, linked to an entry point.
    [[nodiscard]] std::vector<Square*> GetEmptySquares() const;
    [[nodiscard]] bool DestroyingItemsExist() const;
    // Special pieces (currentType not NONE) that are Combinable, in square order.
    [[nodiscard]] std::vector<Items::Item*> GetAllExtaItems() const;
    void RegenItems(bool falling);
    // A wrapped piece's explosion: destroys the pieces of the 3 × 3 block around `square` (except
    // `item`, which set it off) and damages the blocks there.
    void DestroyItemsAround(Square& square, Items::Item* item);

    // Every piece made on this field, in the order they were made (that of the field's children),
    // including those on their way out (destroyPending) and those that left their square. The
    // pieces keep it themselves: a piece is listed when it is made and unlisted when it is freed.
    [[nodiscard]] const std::vector<Items::Item*>& pieces() const { return pieces_; }
    void ListPiece(Items::Item& piece) { pieces_.push_back(&piece); }
    void UnlistPiece(const Items::Item& piece);

    [[nodiscard]] int maxRows() const { return fieldData.maxRows; }
    [[nodiscard]] int maxCols() const { return fieldData.maxCols; }
    // Local position of a cell's centre inside the field object (rows go down).
    [[nodiscard]] engine::Vector3 CellPosition(int col, int row) const;
    [[nodiscard]] static float SquareWidth();

private:
    std::vector<Items::Item*> pieces_;
};

}  // namespace Zestora::Scripts::Level
