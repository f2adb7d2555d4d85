#include "engine/render/FramePrefixCache.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

[[nodiscard]] std::size_t PixelCount(PixelTarget target) {
    return static_cast<std::size_t>(target.pitch) * static_cast<std::size_t>(target.height);
}

}  // namespace

std::size_t FramePrefixCache::Begin(std::span<const std::uint64_t> prefixes, PixelTarget target) {
    keepAt_ = 0;
    restored_ = 0;
    if (target.width != width_ || target.height != height_ || target.pitch != pitch_) {
        Forget();
        last_.clear();
        width_ = target.width;
        height_ = target.height;
        pitch_ = target.pitch;
    }
    if (have_ && count_ < prefixes.size() && prefixes[count_] == signature_) {
        std::memcpy(target.pixels, pixels_.data(), PixelCount(target) * sizeof(std::uint32_t));
        restored_ = count_;
    }
    // The run this frame shares with the last one; prefixes chain, so the first difference ends it.
    std::size_t shared = 0;
    const std::size_t both = std::min(prefixes.size(), last_.size());
    while (shared < both && prefixes[shared] == last_[shared]) ++shared;
    const std::size_t commands = shared > 0 ? shared - 1 : 0;
    if (commands > restored_) {
        keepAt_ = commands;
        keepSignature_ = prefixes[commands];
    }
    last_.assign(prefixes.begin(), prefixes.end());
    return restored_;
}

void FramePrefixCache::Keep(PixelTarget target) {
    if (keepAt_ == 0) return;
    pixels_.assign(target.pixels, target.pixels + PixelCount(target));
    count_ = keepAt_;
    signature_ = keepSignature_;
    have_ = true;
    keepAt_ = 0;
}

void FramePrefixCache::Forget() {
    have_ = false;
    count_ = 0;
}

}  // namespace engine
