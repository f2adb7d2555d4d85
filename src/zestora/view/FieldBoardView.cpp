/*
 * Adds view components to a field's children and draws the frame behind them. Update rescans the
 * children every frame, so objects created later get their views without registering. Draw works
 * from the field's grid instead of the children: it cuts each row into runs of squares, draws a
 * bar for each run and patches the joins with the row above.
 */
#include "zestora/view/FieldBoardView.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/view/ItemView.h"
#include "zestora/view/PiecePalette.h"
#include "zestora/view/SquareView.h"

namespace Zestora::Scripts::View {

// Safe to repeat: an object that already has its view is left alone and not counted.
int FieldBoardView::AttachViews() {
    int added = 0;
    auto attachSquare = [&added](engine::GameObject& object) {
        if (!object.GetComponent<Level::Square>() || object.GetComponent<SquareView>()) return;
        object.AddComponent<SquareView>();
        ++added;
    };
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (object.destroyed()) continue;
        if (object.GetComponent<Items::Item>()) {
            if (!object.GetComponent<ItemView>()) {
                object.AddComponent<ItemView>();
                ++added;
            }
            continue;
        }
        // Squares are looked for on the child itself and one level below it, where the blocks sit;
        // deeper objects are not visited.
        attachSquare(object);
        for (engine::Transform* block : child->children()) attachSquare(block->gameObject());
    }
    return added;
}

namespace {

// The runs of squares of one row, as [first, end) column ranges.
std::vector<std::pair<int, int>> RowRuns(const Level::FieldBoard& field, int row) {
    // With squares in columns 0, 1 and 3 the result is [0,2) and [3,4); a missing square and one
    // that is none both end a run.
    std::vector<std::pair<int, int>> runs;
    int col = 0;
    while (col < field.maxCols()) {
        const Level::Square* s = field.GetSquare(col, row, false);
        if (!s || s->IsNone()) {
            ++col;
            continue;
        }
        const int first = col;
        while (col < field.maxCols()) {
            const Level::Square* next = field.GetSquare(col, row, false);
            if (!next || next->IsNone()) break;
            ++col;
        }
        runs.emplace_back(first, col);
    }
    return runs;
}

}  // namespace

void FieldBoardView::Draw(engine::DrawList& list, const engine::Graphics&) {
    const auto* field = gameObject().GetComponent<Level::FieldBoard>();
    if (!field) return;
    const float w = Level::FieldBoard::SquareWidth();
    const float pad = w * 0.16f;
    const float radius = w * 0.3f;
    const engine::Vector2 origin = transform().position().xy();
    // Middle of a run from its half-open range: [0,2) gives 0.5w, halfway between the centres of
    // columns 0 and 1.
    auto centreX = [w](int first, int end) { return (static_cast<float>(first + end - 1) / 2) * w; };
    // One rounded bar per run of squares in a row, and a square-cornered patch over each seam
    // where runs of neighbouring rows meet: the frame follows the field's shape with straight
    // edges and rounded outer corners, in a handful of shapes instead of one per square.
    std::vector<std::pair<int, int>> above;
    for (int row = 0; row < field->maxRows(); ++row) {
        std::vector<std::pair<int, int>> runs = RowRuns(*field, row);
        const float y = -static_cast<float>(row) * w;
        for (const auto& [first, end] : runs)
            list.FillRect(origin + engine::Vector2{centreX(first, end), y},
                          {static_cast<float>(end - first) * w + pad * 2, w + pad * 2},
                          PiecePalette::kBoardFrame, radius);
        for (const auto& [first, end] : runs)
            for (const auto& [upFirst, upEnd] : above) {
                // Columns shared by both runs: [0,3) below [2,5) gives [2,3). Runs that do not
                // overlap give from >= to and need no patch.
                const int from = std::max(first, upFirst), to = std::min(end, upEnd);
                if (from >= to) continue;
                // Each bar reaches 0.16w past the seam, and its 0.3w corners start curving 0.14w
                // inside its own row. The patch covers 0.33w on both sides, enough to hide those
                // curves.
                list.FillRect(origin + engine::Vector2{centreX(from, to), y + w / 2},
                              {static_cast<float>(to - from) * w + pad * 2, radius * 2.2f},
                              PiecePalette::kBoardFrame);
            }
        // The first row finds this list empty and so draws no patches.
        above = std::move(runs);
    }
}

}  // namespace Zestora::Scripts::View
