/*
 * Turns a written move into pointer input and plays it on a board. Parse judges only the form of
 * the text, and Check tests the move against a field. Perform repeats Check before touching the
 * input, then feeds press, drag and release at points converted by ToScreen. The swap itself is
 * left to the code that reads the pointer.
 */
#include "zestora/items/SwapGesture.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Items {
namespace {

// Steps of a direction letter in columns and rows; both zero for an unknown letter.
void Steps(char direction, int& dc, int& dr) {
    dc = direction == 'L' ? -1 : direction == 'R' ? 1 : 0;
    dr = direction == 'U' ? -1 : direction == 'D' ? 1 : 0;
}

bool ReadInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "3x" fails, as does a number too large for int. A minus
    // sign passes: "-1" parses and is left for Check to judge.
    return error == std::errc{} && end == text.data() + text.size();
}

// How far the pointer travels: half a square, well past the drag threshold and still inside the
// neighbour's half.
constexpr float kDragFraction = 0.5f;

}  // namespace

std::string SwapMove::Text() const {
    return std::to_string(col) + "," + std::to_string(row) + "," + std::string(1, direction);
}

int SwapMove::TargetCol() const {
    int dc = 0, dr = 0;
    Steps(direction, dc, dr);
    return col + dc;
}

// Rows grow downwards: "3,4,D" targets row 5 in the same column 3.
int SwapMove::TargetRow() const {
    int dc = 0, dr = 0;
    Steps(direction, dc, dr);
    return row + dr;
}

std::optional<SwapMove> SwapGesture::Parse(std::string_view text) {
    const std::size_t first = text.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    SwapMove move;
    if (!ReadInt(text.substr(0, first), move.col) ||
        !ReadInt(text.substr(first + 1, second - first - 1), move.row))
        return std::nullopt;
    // Takes everything after the second comma, so the length test also rejects a trailing field
    // such as "3,4,D,1".
    const std::string_view dir = text.substr(second + 1);
    if (dir.size() != 1 || (dir[0] != 'L' && dir[0] != 'R' && dir[0] != 'U' && dir[0] != 'D'))
        return std::nullopt;
    move.direction = dir[0];
    return move;
}

std::string SwapGesture::Check(const Level::FieldBoard& field, const SwapMove& move) {
    const Level::Square* from = field.GetSquare(move.col, move.row, false);
    if (!from || from->IsNone() || !from->item) return "move " + move.Text() + " names no piece";
    const Level::Square* to = field.GetSquare(move.TargetCol(), move.TargetRow(), false);
    // The neighbour needs a square but not a piece, so an accepted move may still start no swap.
    if (!to || to->IsNone()) return "move " + move.Text() + " leaves the field";
    return {};
}

engine::Vector2 SwapGesture::ToScreen(engine::Engine& engine, engine::Vector3 world) {
    if (const engine::Camera* camera = engine.graphics().mainCamera)
        return camera->WorldToScreenPoint(world.xy());
    return world.xy();
}

bool SwapGesture::Perform(engine::Engine& engine, const Level::FieldBoard& field, const SwapMove& move) {
    if (!Check(field, move).empty()) return false;
    const Level::Square* from = field.GetSquare(move.col, move.row, false);
    const Level::Square* to = field.GetSquare(move.TargetCol(), move.TargetRow(), false);
    const engine::Vector3 start = from->item->transform().position();
    const engine::Vector3 towards = to->transform().position() - from->transform().position();
    const engine::Vector2 down = ToScreen(engine, start);
    // The offset between the squares is added to the piece's own position: squares 2 units apart
    // move the pointer 1 unit.
    const engine::Vector2 dragged = ToScreen(engine, start + towards * kDragFraction);
    engine.input().PointerDown(down);
    // Pieces read the pointer in their per-frame Update, so each event gets a frame before the
    // next replaces it.
    engine.RunFrames(1);
    engine.input().PointerMove(dragged);
    engine.RunFrames(1);
    engine.input().PointerUp(dragged);
    engine.RunFrames(1);
    // True means the gesture was fed; the swap may still be gliding or turn back later.
    return true;
}

}  // namespace Zestora::Scripts::Items
