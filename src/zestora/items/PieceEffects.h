#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "zestora/items/ItemsTypes.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace Zestora::Scripts::Level {
class Square;
class LevelData;
}  // namespace Zestora::Scripts::Level

namespace Zestora::Scripts::Items {

class Item;

// Small pieces shared by the special-piece effects.
class PieceEffects {
public:
    // Blasts and stripes destroy the piece: colour bombs only go off through a swap, and an
    // ingredient has to reach the bottom, so neither is blown up.
    [[nodiscard]] static bool IsExplodable(const Item& item);
    [[nodiscard]] static bool IsStriped(ItemsTypes type) {
        return type == ItemsTypes::VERTICAL_STRIPED || type == ItemsTypes::HORIZONTAL_STRIPED;
    }
    [[nodiscard]] static bool OnJelly(const Item* item);
    static void PlaySound(engine::Engine& engine, std::string_view clip);
    // A copy of a content template at `position` that removes itself after `lifetime` seconds;
    // null when the game has no such template (headless boards run without effect content).
    static engine::GameObject* Spawn(engine::Engine& engine, std::string_view path, engine::Vector3 position,
                                     float lifetime);
    // Takes a piece off the board without setting off its own effect; it scores and counts for
    // the targets like any destroyed piece.
    static void RemoveWithoutEffect(Item& item);
    // Starts (or extends) the controller's resolution loop.
    static void FindMatches();
    // The level whose targets the piece's field counts for (the controller's when the field has none).
    [[nodiscard]] static Level::LevelData* LevelOf(const Item& item);
    // The squares of the list once each, in first-seen order, without null entries.
    [[nodiscard]] static std::vector<Level::Square*> Distinct(const std::vector<Level::Square*>& squares);
};

}  // namespace Zestora::Scripts::Items
