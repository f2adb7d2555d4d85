#include "engine/render/FramePrefixCache.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

[[nodiscard]] std::size_t PixelCount(PixelTarget target) {
    return static_cast<std::size_t>(target.pitch) * static_cast<std::size_t>(target.height);
}

}  // namespace

std::size_t FramePrefixCache::Begin(std::span<const std::uint64_t> prefixes, PixelTarget target,
                                    std::size_t covered) {
    keepAt_ = 0;
    restored_ = 0;
    restoredFrom_ = -1;
    if (target.width != width_ || target.height != height_ || target.pitch != pitch_) {
        Forget();
        last_.clear();
        width_ = target.width;
        height_ = target.height;
        pitch_ = target.pitch;
    }
    for (int i = 0; i < 2; ++i) {
        const Kept& k = kept_[i];
        if (k.have && k.count < prefixes.size() && prefixes[k.count] == k.signature &&
            k.count > std::max(restored_, covered)) {
            restored_ = k.count;
            restoredFrom_ = i;
        }
    }
    if (restoredFrom_ >= 0) {
        Kept& k = kept_[restoredFrom_];
        std::memcpy(target.pixels, k.pixels.data(), PixelCount(target) * sizeof(std::uint32_t));
    }
    // The run this frame shares with the last one; prefixes chain, so the first difference ends it.
    std::size_t shared = 0;
    const std::size_t both = std::min(prefixes.size(), last_.size());
    while (shared < both && prefixes[shared] == last_[shared]) ++shared;
    const std::size_t commands = shared > 0 ? shared - 1 : 0;
    if (commands > std::max(restored_, covered)) {
        keepAt_ = commands;
        keepSignature_ = prefixes[commands];
    }
    last_.assign(prefixes.begin(), prefixes.end());
    return restored_;
}

void FramePrefixCache::Keep(PixelTarget target) {
    if (keepAt_ == 0) return;
    // The shorter run is the fallback. It is replaced only when this frame could start from
    // neither run; otherwise the new run replaces the longer one.
    const int base = !kept_[0].have ? 0 : !kept_[1].have ? 1 : (kept_[0].count <= kept_[1].count ? 0 : 1);
    const int slot = restoredFrom_ < 0 || !kept_[base].have ? base : 1 - base;
    Kept& k = kept_[slot];
    k.pixels.assign(target.pixels, target.pixels + PixelCount(target));
    k.count = keepAt_;
    k.signature = keepSignature_;
    k.have = true;
    keepAt_ = 0;
}

void FramePrefixCache::Forget() {
    for (Kept& k : kept_) {
        k.have = false;
        k.count = 0;
    }
}

}  // namespace engine
