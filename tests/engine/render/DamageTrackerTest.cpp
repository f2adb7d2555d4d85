/*
 * Tests the choice between redrawing a few rectangles and redrawing the whole frame. Compare takes
 * a frame as a view number and two parallel lists, signatures and bounds, and sets it against the
 * frame from the call before, which it remembers. True means that rects() holds the parts to
 * redraw, possibly none; false means the whole frame, as on a first call. The tests share one base
 * frame and check that the parts cover what changed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DamageTracker.h"

using namespace engine;

namespace {

struct Frame {
    std::uint64_t view = 1;
    std::vector<std::uint64_t> signatures;
    std::vector<PixelClip> bounds;
};

// Tests pixel by pixel, so several rects may cover a box jointly. Boxes include x0 and y0 but not
// x1 and y1, and an empty box counts as covered.
bool Covers(const std::vector<PixelClip>& rects, PixelClip box) {
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            bool in = false;
            for (const PixelClip& r : rects) in = in || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
            if (!in) return false;
        }
    }
    return true;
}

// The first command fills the whole 200 by 400 screen, so changing it alone damages everything;
// the other two are small and far apart.
const Frame kBefore{1, {10, 20, 30}, {{0, 0, 200, 400}, {20, 20, 40, 40}, {100, 300, 130, 330}}};

}  // namespace

TEST(DamageTracker, NamesTheChangedPartsOrAsksForTheWholeFrame) {
    struct Case {
        const char* name;
        Frame after;
        bool parts;
        std::size_t rects;
    };
    // In "one moved" the box leaves y 20..40 for y 50..70, and a single rect has to take in both
    // places. "another view" has the same commands, so the view number alone forces a whole frame.
    const Case cases[] = {
        {"same frame", kBefore, true, 0},
        {"one moved", {1, {10, 21, 30}, {{0, 0, 200, 400}, {20, 50, 40, 70}, {100, 300, 130, 330}}}, true, 1},
        {"one gone", {1, {10, 20}, {{0, 0, 200, 400}, {20, 20, 40, 40}}}, true, 1},
        {"one came",
         {1, {10, 20, 30, 40}, {{0, 0, 200, 400}, {20, 20, 40, 40}, {100, 300, 130, 330}, {5, 5, 9, 9}}},
         true,
         1},
        {"most of the screen",
         {1, {11, 20, 30}, {{0, 0, 200, 400}, {20, 20, 40, 40}, {100, 300, 130, 330}}},
         false,
         0},
        {"another view", {2, kBefore.signatures, kBefore.bounds}, false, 0},
    };
    for (const Case& c : cases) {
        DamageTracker tracker;
        // The first call has nothing to compare with; it also stores the base frame for the
        // second.
        EXPECT_FALSE(tracker.Compare(kBefore.view, kBefore.signatures, kBefore.bounds, 200, 400)) << c.name;
        EXPECT_EQ(tracker.Compare(c.after.view, c.after.signatures, c.after.bounds, 200, 400), c.parts)
            << c.name;
        EXPECT_EQ(tracker.rects().size(), c.rects) << c.name;
        if (!c.parts) continue;
        // Every box that changed lies in the parts, in its old and its new place.
        for (std::size_t i = 0; i < c.after.signatures.size(); ++i) {
            // Commands are matched by index, which works because these cases change, add or drop
            // entries without reordering them. This loop finds new places, the next one finds old
            // places, including those of commands that are gone.
            if (i >= kBefore.signatures.size() || c.after.signatures[i] != kBefore.signatures[i]) {
                EXPECT_TRUE(Covers(tracker.rects(), c.after.bounds[i])) << c.name;
            }
        }
        for (std::size_t i = 0; i < kBefore.signatures.size(); ++i) {
            if (i >= c.after.signatures.size() || c.after.signatures[i] != kBefore.signatures[i]) {
                EXPECT_TRUE(Covers(tracker.rects(), kBefore.bounds[i])) << c.name;
            }
        }
    }
}

// Of two commands that swapped places the later one is drawn again, over the other, in its place.
TEST(DamageTracker, ACommandThatChangedPlacesInTheOrderIsDrawnAgain) {
    const Frame swapped{1, {10, 30, 20}, {{0, 0, 200, 400}, {100, 300, 130, 330}, {20, 20, 40, 40}}};
    DamageTracker tracker;
    EXPECT_FALSE(tracker.Compare(kBefore.view, kBefore.signatures, kBefore.bounds, 200, 400));
    ASSERT_TRUE(tracker.Compare(swapped.view, swapped.signatures, swapped.bounds, 200, 400));
    // Signature 20 now comes last, so its box must be among the parts. Whether the box of 30 is
    // there too is left open.
    EXPECT_TRUE(Covers(tracker.rects(), {20, 20, 40, 40}));
}

TEST(DamageTracker, AfterForgetTheNextFrameIsDrawnWhole) {
    DamageTracker tracker;
    EXPECT_FALSE(tracker.Compare(1, kBefore.signatures, kBefore.bounds, 200, 400));
    tracker.Forget();
    EXPECT_FALSE(tracker.Compare(1, kBefore.signatures, kBefore.bounds, 200, 400));
    // The call after Forget stored its frame again, so comparing with parts works from here on.
    EXPECT_TRUE(tracker.Compare(1, kBefore.signatures, kBefore.bounds, 200, 400));
}

TEST(DamageTracker, ManyScatteredChangesBecomeAFewDisjointParts) {
    Frame before{1, {}, {}}, after{1, {}, {}};
    for (int i = 0; i < 40; ++i) {
        const int x = (i * 37) % 180, y = (i * 53) % 380;
        // Signatures run from 100 to 139 before and from 500 to 539 after, so all 40 commands
        // count as changed. Each box also moves down by 2 pixels.
        before.signatures.push_back(static_cast<std::uint64_t>(100 + i));
        before.bounds.push_back({x, y, x + 6, y + 6});
        after.signatures.push_back(static_cast<std::uint64_t>(500 + i));
        after.bounds.push_back({x, y + 2, x + 6, y + 8});
    }
    DamageTracker tracker;
    EXPECT_FALSE(tracker.Compare(1, before.signatures, before.bounds, 200, 400));
    // A whole frame is an acceptable answer to this many changes, so the parts are examined only
    // if the tracker offers them.
    if (tracker.Compare(1, after.signatures, after.bounds, 200, 400)) {
        const auto& rects = tracker.rects();
        EXPECT_LE(rects.size(), 4u);
        // Two boxes overlap when each starts before the other ends on both axes. Rects that merely
        // share an edge, one ending at x 10 and the next starting there, pass as disjoint.
        for (std::size_t a = 0; a < rects.size(); ++a)
            for (std::size_t b = a + 1; b < rects.size(); ++b)
                EXPECT_FALSE(rects[a].x0 < rects[b].x1 && rects[b].x0 < rects[a].x1 &&
                             rects[a].y0 < rects[b].y1 && rects[b].y0 < rects[a].y1);
        for (const PixelClip& box : after.bounds) EXPECT_TRUE(Covers(rects, box));
        for (const PixelClip& box : before.bounds) EXPECT_TRUE(Covers(rects, box));
    }
}
