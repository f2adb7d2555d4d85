#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/PixelBlend.h"

namespace engine {

// Finds the parts of the screen where a frame differs from the frame before, so only they are
// drawn again over the pixels that frame left. Commands are known by their fingerprints; each
// brings the box of pixels it may touch. A command that went, came or changed spoils its old and
// new box; the spoilt boxes are gathered on a grid of tiles and handed back as disjoint rects.
class DamageTracker {
public:
    static constexpr int kTile = 16;  // pixels

    // The commands of this frame in drawing order. True when only rects() need drawing again
    // (none: the frame equals the last); false when the whole frame must be drawn: there was no
    // frame before, the view changed, or so much changed that drawing it in parts would cost more.
    [[nodiscard]] bool Compare(std::uint64_t view, std::span<const std::uint64_t> signatures,
                               std::span<const PixelClip> bounds, int width, int height);
    [[nodiscard]] const std::vector<PixelClip>& rects() const { return rects_; }
    // The next frame is drawn whole (the pixels were spoilt or an image they show went away).
    void Forget() { haveLast_ = false; }

private:
    void MatchCommands(std::span<const std::uint64_t> signatures);
    void Spoil(PixelClip box);
    [[nodiscard]] bool GatherRects();
    void MergeParts();

    bool haveLast_ = false;
    std::uint64_t lastView_ = 0;
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<std::uint64_t> lastSignatures_;
    std::vector<PixelClip> lastBounds_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> lastBySignature_;  // scratch
    std::vector<bool> lastMatched_;                                         // scratch
    std::vector<bool> matched_;                                             // scratch
    std::vector<std::uint8_t> tiles_;
    std::vector<PixelClip> rects_;
};

}  // namespace engine
