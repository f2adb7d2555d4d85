#pragma once
#include <optional>

#include "engine/core/RunStatics.h"
#include "zestora/blocks/BlockKind.h"

namespace Zestora::Scripts::Items {
class Item;
}
namespace Zestora::Scripts::Level {
class Square;
}

namespace Zestora::Scripts::Blocks {

// How the blocks and the hard pieces (spirals, bottles) of a square feel a piece going.
class BlockHits {
public:
    // Called when a piece's destruction starts. The cage or honey around the piece takes the hit
    // instead (one layer, the piece stays); a bottle with glass left cracks instead. Otherwise the
    // floor under the piece feels the hit and, for a match, the squares beside it do too. True
    // when the piece stays.
    static bool PieceHit(Items::Item& piece, Items::Item* explodedItem, bool explodeArea);
    // What kind of hit a destruction set off by `explodedItem` is.
    [[nodiscard]] static BlockHit Classify(const Items::Item* explodedItem, bool explodeArea);
    // A piece on `square` was matched: blocks beside it that feel such a match lose a layer, and
    // spirals and bottles beside it are struck.
    static void BesideMatch(Level::Square& square);

private:
    // The hit of a destruction started from here (a spiral struck by a match beside it).
    static inline std::optional<BlockHit> forcedHit_;

    static inline const engine::RunStatics::Hook statics_{"BlockHits", forcedHit_};
};

}  // namespace Zestora::Scripts::Blocks
