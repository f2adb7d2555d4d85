#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/PixelBlend.h"

namespace engine {

// Keeps the pixels a frame had after its longest run of leading draw commands that the frame
// before drew alike, so the next frame starts from those pixels instead of drawing the run again.
// A run is known by the fingerprint of its commands (ChainSignature), never by their pixels.
// Two runs are kept: a long one that lasts while the scene pauses and the shorter one under it,
// so when the long one breaks the frame still starts from the still backdrop.
class FramePrefixCache {
public:
    // prefixes[i] is the fingerprint of the frame's first i commands (prefixes[0]: camera and clear
    // colour only). Copies the kept pixels into target when they still match and returns how many
    // commands they hold; 0 means nothing was restored and the frame is drawn from the start.
    // The first `covered` commands never show (something opaque lies over them): a run no longer
    // than that is neither restored nor kept.
    [[nodiscard]] std::size_t Begin(std::span<const std::uint64_t> prefixes, PixelTarget target,
                                    std::size_t covered = 0);
    // After Begin: the command count after which this frame should Keep its pixels; none when 0.
    [[nodiscard]] std::size_t KeepAt() const { return keepAt_; }
    void Keep(PixelTarget target);
    // Drops the kept pixels (an image they show went away, the target changed).
    void Forget();

    [[nodiscard]] std::size_t restoredCount() const { return restored_; }

private:
    struct Kept {
        std::vector<std::uint32_t> pixels;
        bool have = false;
        std::size_t count = 0;        // commands the kept pixels hold
        std::uint64_t signature = 0;  // fingerprint of those commands
    };
    Kept kept_[2];
    int width_ = 0, height_ = 0, pitch_ = 0;
    std::vector<std::uint64_t> last_;
    std::size_t keepAt_ = 0, restored_ = 0;
    std::uint64_t keepSignature_ = 0;
    int restoredFrom_ = -1;
};

}  // namespace engine
