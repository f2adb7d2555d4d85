#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/RunStatics.h"
#include "engine/task/Task.h"
#include "zestora/system/combiner/CombineType.h"

namespace Zestora::Scripts::Items {
class Item;
}
namespace Zestora::Scripts::Core {
struct DebugSettings;
}

namespace Zestora::Scripts::Level {

class FieldBoard;
class MoveBoard;
class Square;

// The move finder: looks for one swap the player could make on the active field, shows it as a
// hint, has a still board without a move regenerated, and in autoplay makes the move itself.
// Search cycles and hint tasks are frame tasks of this object.
class AI : public engine::Component {
public:
    static inline AI* THIS = nullptr;

    // The controller's debug settings, refreshed by every search cycle.
    const Core::DebugSettings* _debugSettings = nullptr;
    bool gotTip = false;
    bool allowShowTip = false;
    int tipID = 0;
    int corCount = 0;
    std::vector<Items::Item*> currentPreCombine;
    // The direction the found move drags its piece (world: x right, y up).
    engine::Vector3 vDirection;
    System::Combiner::CombineType currentCombineType = System::Combiner::CombineType::LShape;
    engine::Handle<Items::Item> tipItem;
    bool changeTipAI = false;
    int maxRow = 0;
    int maxCol = 0;

    // One search cycle.
    virtual engine::Task CheckPossibleCombines();
    // Starts the hint task for these pieces.
    void showTip(std::vector<Items::Item*> nextMoveItems);
    engine::Task showTipCor(std::vector<Items::Item*> pieces);
    // The four pieces of the first 2 × 2 block of one colour on the active field when the level
    // makes flying pieces, otherwise empty.
    [[nodiscard]] virtual std::vector<Items::Item*> GetMarmaladeCombines();
    // Starts a search cycle as a task of this object.
    void StartSearch();

    // The colour loop over the field: on success the move is in currentPreCombine, tipItem,
    // vDirection and currentCombineType. `bySquares` walks the squares one by one instead of
    // using the snapshot; both give the same move.
    bool FindMove(FieldBoard& field, bool bySquares = false);
    // The fallback: a swap of the field's first colour bomb with its first occupied neighbour.
    bool FindColourBombMove(FieldBoard& field);

protected:
    // The autoplay's drag of `piece` (the swap entry point of the piece).
    virtual void MakeMove(Items::Item& piece, engine::Vector3 delta);

private:
    [[nodiscard]] int ColorCount(const FieldBoard& field) const;
    [[nodiscard]] static bool BlocksMatch(const FieldBoard& field);
    // `snapshot` null: square by square.
    bool SearchColour(FieldBoard& field, int colour, bool tutorialOnly, const MoveBoard* snapshot);
    // The four families at one search square, in order.
    bool TryFamilies(Square& square, int colour, bool tutorialOnly);
    bool CheckSquare(Square* square, int color, bool moveThis, bool tutorialOnly);
    bool LineMove(Square& square, int colour, bool tutorialOnly);
    bool BlockMove(Square& square, int colour, bool tutorialOnly);
    bool GapMove(Square& square, int colour, bool tutorialOnly);
    bool SpecialPair(Square& square);
    void Found(Items::Item* mover, engine::Vector3 direction);
    [[nodiscard]] bool AutoplayOn() const;

    // Search cycles started so far; a cycle waiting for the input steps aside for a newer one.
    int searchCycles_ = 0;
    // The last FindMove left colours out (the autoplay asked for a different move).
    bool skippedColours_ = false;
    // The field's level makes flying pieces, so completing a 2 × 2 block is a move.
    bool blocksMatch_ = true;

    engine::InstanceSlot<AI> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"AI", THIS};
};

}  // namespace Zestora::Scripts::Level
