#include "zestora/view/FieldBoardView.h"

#include "engine/core/GameObject.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/view/ItemView.h"
#include "zestora/view/PiecePalette.h"
#include "zestora/view/SquareView.h"

namespace Zestora::Scripts::View {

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
        attachSquare(object);
        for (engine::Transform* block : child->children()) attachSquare(block->gameObject());
    }
    return added;
}

void FieldBoardView::Draw(engine::DrawList& list, const engine::Graphics&) {
    const auto* field = gameObject().GetComponent<Level::FieldBoard>();
    if (!field) return;
    const float w = Level::FieldBoard::SquareWidth();
    const float pad = w * 0.16f;
    const engine::Vector2 origin = transform().position().xy();
    // One rounded bar per run of squares in a row: the frame follows the field's shape with a
    // handful of shapes instead of one per square.
    for (int row = 0; row < field->maxRows(); ++row) {
        int col = 0;
        while (col < field->maxCols()) {
            const Level::Square* s = field->GetSquare(col, row, false);
            if (!s || s->IsNone()) {
                ++col;
                continue;
            }
            const int first = col;
            while (col < field->maxCols()) {
                const Level::Square* next = field->GetSquare(col, row, false);
                if (!next || next->IsNone()) break;
                ++col;
            }
            const float cx = (static_cast<float>(first + col - 1) / 2) * w;
            const engine::Vector2 at = origin + engine::Vector2{cx, -static_cast<float>(row) * w};
            list.FillRect(at, {static_cast<float>(col - first) * w + pad * 2, w + pad * 2}, PiecePalette::kBoardFrame,
                          w * 0.3f);
        }
    }
}

}  // namespace Zestora::Scripts::View
