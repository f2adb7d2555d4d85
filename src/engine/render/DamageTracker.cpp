#include "engine/render/DamageTracker.h"

#include <algorithm>

namespace engine {
namespace {

// Past this share of the screen in spoilt tiles, drawing the frame whole is cheaper.
constexpr int kMostTilesPercent = 60;
// Each part costs a pass over the commands and cuts the shapes on its border, so a few larger
// parts beat many close-fitting ones.
constexpr std::size_t kMostParts = 4;

[[nodiscard]] long long Area(PixelClip r) {
    return static_cast<long long>(r.x1 - r.x0) * static_cast<long long>(r.y1 - r.y0);
}

[[nodiscard]] PixelClip Union(PixelClip a, PixelClip b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

[[nodiscard]] bool Overlap(PixelClip a, PixelClip b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Pixels drawn for nothing when two parts become their bounding box; below zero when they overlap.
[[nodiscard]] long long Waste(PixelClip a, PixelClip b) {
    return Overlap(a, b) ? -1 : Area(Union(a, b)) - Area(a) - Area(b);
}

}  // namespace

bool DamageTracker::Compare(std::uint64_t view, std::span<const std::uint64_t> signatures,
                            std::span<const PixelClip> bounds, int width, int height) {
    const bool comparable = haveLast_ && view == lastView_ && width == width_ && height == height_;
    rects_.clear();
    bool parts = false;
    if (comparable) {
        MatchCommands(signatures);
        columns_ = (width + kTile - 1) / kTile;
        rows_ = (height + kTile - 1) / kTile;
        tiles_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
        for (std::size_t i = 0; i < lastMatched_.size(); ++i)
            if (!lastMatched_[i]) Spoil(lastBounds_[i]);
        for (std::size_t i = 0; i < matched_.size(); ++i)
            if (!matched_[i]) Spoil(bounds[i]);
        parts = GatherRects();
    }
    haveLast_ = true;
    lastView_ = view;
    width_ = width;
    height_ = height;
    lastSignatures_.assign(signatures.begin(), signatures.end());
    lastBounds_.assign(bounds.begin(), bounds.end());
    if (!parts) rects_.clear();
    return parts;
}

// Pairs each command with an alike one of the last frame, first with first. The pairs must keep
// their order (two commands that stayed but swapped places may show the other way round): a
// command whose partner lies before the last partner taken counts as changed, so its old and new
// places are drawn again in the new order.
void DamageTracker::MatchCommands(std::span<const std::uint64_t> signatures) {
    lastMatched_.assign(lastSignatures_.size(), false);
    matched_.assign(signatures.size(), false);
    // Most of a frame repeats the last one in place: its head and its tail pair up at once.
    std::size_t head = 0;
    while (head < signatures.size() && head < lastSignatures_.size() &&
           signatures[head] == lastSignatures_[head]) {
        matched_[head] = lastMatched_[head] = true;
        ++head;
    }
    std::size_t tail = 0;
    while (tail < signatures.size() - head && tail < lastSignatures_.size() - head &&
           signatures[signatures.size() - 1 - tail] == lastSignatures_[lastSignatures_.size() - 1 - tail]) {
        matched_[signatures.size() - 1 - tail] = lastMatched_[lastSignatures_.size() - 1 - tail] = true;
        ++tail;
    }
    lastBySignature_.clear();
    for (std::size_t i = head; i + tail < lastSignatures_.size(); ++i)
        lastBySignature_.emplace_back(lastSignatures_[i], static_cast<std::uint32_t>(i));
    std::sort(lastBySignature_.begin(), lastBySignature_.end());
    std::int64_t previous = -1;
    for (std::size_t i = head; i + tail < signatures.size(); ++i) {
        auto it = std::lower_bound(lastBySignature_.begin(), lastBySignature_.end(),
                                   std::pair<std::uint64_t, std::uint32_t>{signatures[i], 0});
        while (it != lastBySignature_.end() && it->first == signatures[i] && lastMatched_[it->second]) ++it;
        if (it == lastBySignature_.end() || it->first != signatures[i]) continue;
        if (static_cast<std::int64_t>(it->second) < previous) continue;
        previous = it->second;
        lastMatched_[it->second] = true;
        matched_[i] = true;
    }
}

void DamageTracker::Spoil(PixelClip box) {
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, width_);
    box.y1 = std::min(box.y1, height_);
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
    for (int row = box.y0 / kTile; row <= (box.y1 - 1) / kTile; ++row)
        for (int column = box.x0 / kTile; column <= (box.x1 - 1) / kTile; ++column)
            tiles_[static_cast<std::size_t>(row * columns_ + column)] = 1;
}

// Runs of spoilt tiles along each tile row; a run under one of the same columns in the row above
// grows that rect instead of starting one.
bool DamageTracker::GatherRects() {
    const auto spoilt = static_cast<int>(std::count(tiles_.begin(), tiles_.end(), std::uint8_t{1}));
    if (spoilt * 100 > columns_ * rows_ * kMostTilesPercent) return false;
    std::vector<std::size_t> open;  // rects that reach the row above
    for (int row = 0; row < rows_; ++row) {
        std::vector<std::size_t> next;
        for (int column = 0; column < columns_;) {
            if (!tiles_[static_cast<std::size_t>(row * columns_ + column)]) {
                ++column;
                continue;
            }
            int end = column;
            while (end < columns_ && tiles_[static_cast<std::size_t>(row * columns_ + end)]) ++end;
            const PixelClip run{column * kTile, row * kTile, std::min(end * kTile, width_),
                                std::min((row + 1) * kTile, height_)};
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t r) {
                return rects_[r].x0 == run.x0 && rects_[r].x1 == run.x1;
            });
            if (above != open.end()) {
                rects_[*above].y1 = run.y1;
                next.push_back(*above);
            } else {
                rects_.push_back(run);
                next.push_back(rects_.size() - 1);
            }
            column = end;
        }
        open = std::move(next);
    }
    MergeParts();
    long long area = 0;
    for (const PixelClip& r : rects_) area += Area(r);
    return area * 100 <= static_cast<long long>(width_) * height_ * kMostTilesPercent;
}

// Joins the two parts that waste least, while there are too many or two overlap or lie so close
// that their box wastes less than a quarter of itself. Ends with disjoint parts.
void DamageTracker::MergeParts() {
    for (;;) {
        std::size_t bestA = 0, bestB = 0;
        long long best = -1;
        bool found = false;
        for (std::size_t a = 0; a < rects_.size(); ++a) {
            for (std::size_t b = a + 1; b < rects_.size(); ++b) {
                const long long waste = Waste(rects_[a], rects_[b]);
                if (!found || waste < best) {
                    best = waste;
                    bestA = a;
                    bestB = b;
                    found = true;
                }
            }
        }
        if (!found) return;
        const bool close = best < 0 || best * 4 <= Area(Union(rects_[bestA], rects_[bestB]));
        if (!close && rects_.size() <= kMostParts) return;
        rects_[bestA] = Union(rects_[bestA], rects_[bestB]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

}  // namespace engine
