/*
 * Stores the runs of filled shapes under a 64-bit hash of their geometry, box size and alpha. A
 * key must pass through Sign first, because the other calls look it up by that hash. After a miss,
 * WorthKeeping tells whether the hash came up before, and Keep copies the geometry next to the
 * runs so that later hits can be verified.
 */
#include "engine/render/CoverageCache.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

[[nodiscard]] std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

template <typename T>
[[nodiscard]] bool SameBits(const std::vector<T>& kept, std::span<const T> wanted) {
    return kept.size() == wanted.size() &&
           (wanted.empty() || std::memcmp(kept.data(), wanted.data(), wanted.size_bytes()) == 0);
}

}  // namespace

void CoverageCache::Sign(Key& key) {
    std::uint64_t h =
        Mix(Mix(static_cast<std::uint64_t>(key.width), static_cast<std::uint64_t>(key.height)), key.alpha);
    for (const std::uint32_t count : key.outlines) h = Mix(h, count);
    for (const Vector2 p : key.points) {
        // Coordinates are hashed by bit pattern, matching SameBits, so 0.0 and -0.0 make different
        // keys.
        std::uint32_t x = 0, y = 0;
        std::memcpy(&x, &p.x, sizeof x);
        std::memcpy(&y, &p.y, sizeof y);
        h = Mix(h, (static_cast<std::uint64_t>(x) << 32) | y);
    }
    key.hash = h;
}

bool CoverageCache::Matches(const Entry& entry, const Key& key) {
    return entry.width == key.width && entry.height == key.height && entry.alpha == key.alpha &&
           SameBits(entry.outlines, key.outlines) && SameBits(entry.points, key.points);
}

const std::vector<CoverageCache::Run>* CoverageCache::Find(const Key& key) {
    const auto it = entries_.find(key.hash);
    // Different shapes can share a hash, so the stored geometry must match too.
    if (it == entries_.end() || !Matches(it->second, key)) return nullptr;
    return &it->second.runs;
}

bool CoverageCache::WorthKeeping(const Key& key) {
    if (seen_.size() > 8192) seen_.clear();
    // The insert fails for a hash already present, so the first sighting returns false and the
    // second true.
    return !seen_.insert(key.hash).second;
}

void CoverageCache::Keep(const Key& key, std::vector<Run> runs) {
    const std::size_t cost =
        runs.size() * sizeof(Run) + key.points.size_bytes() + key.outlines.size_bytes() + sizeof(Entry) + 32;
    if (cost > kBudgetBytes) return;
    // Clearing must precede taking the entry reference, which it would leave dangling; it also
    // ends pointers returned by Find.
    if (bytes_ + cost > kBudgetBytes) Clear();
    Entry& entry = entries_[key.hash];
    if (!entry.runs.empty() || !entry.points.empty()) return;  // another shape holds this hash
    entry.points.assign(key.points.begin(), key.points.end());
    entry.outlines.assign(key.outlines.begin(), key.outlines.end());
    entry.width = key.width;
    entry.height = key.height;
    entry.alpha = key.alpha;
    entry.runs = std::move(runs);
    bytes_ += cost;
}

void CoverageCache::Clear() {
    entries_.clear();
    bytes_ = 0;
}

}  // namespace engine
