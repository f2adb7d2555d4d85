#pragma once
#include <string>

#include "engine/render/ui/UiBuilders.h"
#include "engine/render/ui/UiGraphic.h"
#include "zestora/level/SquareTypes.h"
#include "zestora/view/PieceKinds.h"

namespace Zestora::Scripts::Level {
struct TargetLevel;
}

namespace Zestora::Scripts::View {

// The picture of what a target collects, painted by the board's own painters: the block of its
// kind, or the piece of its kind and colour. A goal in the start menu or on the HUD thus looks like
// what the player hunts on the board (a stone, a bug, a spiral, a bottle, a time bomb ...).
class TargetIcon : public engine::UiGraphic {
public:
    // A block kind; NONE: the piece below.
    Level::SquareTypes block = Level::SquareTypes::NONE;
    PieceLook piece;
    // Drawn as one square of the board: its tile, the block, and the piece standing in it (under a
    // cover, over a floor; none in a block that fills its square).
    bool onBoard = false;

    // Whether `target` has a picture of its own: not so for plain pieces in any colour, for which
    // the caller draws its own sign.
    [[nodiscard]] static bool HasPicture(const Level::TargetLevel& target);
    // Shows what `target` collects.
    void Show(const Level::TargetLevel& target);
    // A TargetIcon for `target` as a new UI object (which the pointer passes through).
    static TargetIcon& Create(engine::GameObject& parent, std::string name, const engine::UiPlace& place,
                              const Level::TargetLevel& target);

    void DrawUi(engine::UiDrawContext& context, const engine::UiFrame& frame) override;

private:
    void PaintSquare(engine::DrawList& painted) const;
};

}  // namespace Zestora::Scripts::View
