#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The runs of one alpha a filled shape left in the rows of its box, kept so that a shape drawn
// again in the same place relative to the pixel grid (a piece at rest, a button) is painted from
// its runs instead of being rasterised anew. A shape is known by its outlines in box-local
// pixels, its box size and its alpha: the same key gives the same runs, so a kept shape paints
// exactly the pixels a fresh one would.
class CoverageCache {
public:
    struct Run {
        std::int32_t row = 0;
        std::int32_t from = 0, to = 0;  // cells of the box, to exclusive
        std::uint8_t alpha = 0;
    };
    struct Key {
        std::span<const Vector2> points;          // box-local
        std::span<const std::uint32_t> outlines;  // points per outline
        int width = 0, height = 0;
        std::uint8_t alpha = 0;
        std::uint64_t hash = 0;  // set by Sign
    };
    static void Sign(Key& key);

    // The runs kept for this key; null when there are none.
    [[nodiscard]] const std::vector<Run>* Find(const Key& key);
    // Whether the runs of a shape that missed are worth keeping: only a shape seen before, so a
    // shape that moves every frame costs no copies.
    [[nodiscard]] bool WorthKeeping(const Key& key);
    void Keep(const Key& key, std::vector<Run> runs);
    void Clear();

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] std::size_t bytes() const { return bytes_; }

    // NOTE: the budget bounds the memory; when it is spent the cache starts over, which a still
    // screen refills in two frames.
    static constexpr std::size_t kBudgetBytes = 3u << 20;

private:
    struct Entry {
        std::vector<Vector2> points;
        std::vector<std::uint32_t> outlines;
        int width = 0, height = 0;
        std::uint8_t alpha = 0;
        std::vector<Run> runs;
    };
    [[nodiscard]] static bool Matches(const Entry& entry, const Key& key);

    std::unordered_map<std::uint64_t, Entry> entries_;
    std::unordered_set<std::uint64_t> seen_;
    std::size_t bytes_ = 0;
};

}  // namespace engine
