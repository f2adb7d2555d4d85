#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Zestora::Scripts::Core {
class LevelManager;
}
namespace Zestora::Scripts::Items {
class Item;
}
namespace Zestora::Scripts::Level {
class FieldBoard;
class Square;
}  // namespace Zestora::Scripts::Level

namespace app {

// The level in play as one JSON record (docs/replay.md): state, score, stars, limit, targets, and
// the active field's pieces and blocks as one text per row.
class BoardStateJson {
public:
    // `move` empty and `stood` empty print as null (the state before the first move).
    [[nodiscard]] static nlohmann::ordered_json State(const Zestora::Scripts::Core::LevelManager& controller,
                                                      int turn, const std::optional<std::string>& move,
                                                      std::optional<bool> stood);
    // One text per row from row 0; cells separated by one space.
    [[nodiscard]] static nlohmann::ordered_json Board(const Zestora::Scripts::Level::FieldBoard& field);
    [[nodiscard]] static nlohmann::ordered_json Blocks(const Zestora::Scripts::Level::FieldBoard& field);

    // "..", "__", or the colour digit ("*" without a colour) followed by the kind letter.
    [[nodiscard]] static std::string PieceCell(const Zestora::Scripts::Level::Square* square);
    // "..", "__", or each block's two-letter code and layer count, bottom first, joined by "+".
    [[nodiscard]] static std::string BlockCell(const Zestora::Scripts::Level::Square* square);
};

}  // namespace app
