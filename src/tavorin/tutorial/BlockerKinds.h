#pragma once
#include <string>
#include <vector>

#include "zestora/items/ItemsTypes.h"
#include "zestora/level/SquareTypes.h"

namespace Zestora::Scripts::Level {
class LevelData;
}

namespace Tavorin::Scripts::Tutorial {

// A kind of blocker as a player is introduced to it: its name, the one sentence that tells how to
// deal with it, and its picture (the block and the piece the board draws for it).
struct BlockerKind {
    // The end of its preference key ("TimeBomb").
    const char* name;
    const char* title;
    const char* sentence;
    Zestora::Scripts::Level::SquareTypes block;
    Zestora::Scripts::Items::ItemsTypes piece;
};

class BlockerKinds {
public:
    // The store marks an introduced kind with "BlockerIntroSeen.<name>" = 1.
    static constexpr const char* kSeenKeyPrefix = "BlockerIntroSeen.";

    [[nodiscard]] static const std::vector<BlockerKind>& All();
    // The kinds the fields of `level` hold, each once, in the order of All().
    [[nodiscard]] static std::vector<const BlockerKind*> In(const Zestora::Scripts::Level::LevelData& level);
    [[nodiscard]] static std::string SeenKey(const BlockerKind& kind);
};

}  // namespace Tavorin::Scripts::Tutorial
