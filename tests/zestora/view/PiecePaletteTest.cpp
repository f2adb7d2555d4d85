/*
 * Checks that pieces can be told apart by shape, by colour and by brightness against the board.
 * The tests go through all palette indices, then step outside the range.
 */
#include <gtest/gtest.h>

#include <set>

#include "zestora/view/PiecePalette.h"

namespace {

using Zestora::Scripts::View::PiecePalette;

// The weights add up to 1, so white gives 1 and black 0.
float Luma(engine::Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

TEST(PiecePalette, EveryColourHasItsOwnSilhouette) {
    std::set<int> shapes;
    for (int c = 0; c < PiecePalette::kColors; ++c)
        shapes.insert(static_cast<int>(PiecePalette::Silhouette(c)));
    // A set drops duplicates, so a shared silhouette would make it smaller than the number of
    // colours.
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(PiecePalette::kColors));
}

TEST(PiecePalette, ColoursAreFarApartAndPiecesStandOutFromTheTiles) {
    for (int a = 0; a < PiecePalette::kColors; ++a) {
        const engine::Color p = PiecePalette::Body(a);
        for (int b = a + 1; b < PiecePalette::kColors; ++b) {
            const engine::Color q = PiecePalette::Body(b);
            // Sum of the channel differences: 0.3 in red and 0.1 in green give 0.4, which is too
            // close.
            const float d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            EXPECT_GT(d, 0.45f) << "colours " << a << " and " << b;
        }
        // In greyscale a piece must still be brighter than the board under it.
        EXPECT_GT(Luma(p) - Luma(PiecePalette::kTileLight), 0.2f) << "colour " << a;
    }
}

TEST(PiecePalette, ColourIndicesOutsideTheRangeWrapInsteadOfReadingOutOfBounds) {
    // A bare % would keep -1 negative in C++, so this case needs its own check.
    EXPECT_EQ(PiecePalette::Body(-1), PiecePalette::Body(PiecePalette::kColors - 1));
    EXPECT_EQ(PiecePalette::Body(PiecePalette::kColors + 2), PiecePalette::Body(2));
}

}  // namespace
