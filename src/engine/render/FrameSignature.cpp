/*
 * Folds draw commands, camera and clear colour into 64-bit hashes in one of two ways.
 * FrameSignature runs the whole list through a single Hasher in insertion order. ViewSignature
 * gives a seed to which ChainSignature adds one command per call, its result being the seed of the
 * next call. Both hash commands through AddCommand, so a new command field that affects the
 * picture must be added there.
 */
#include "engine/render/FrameSignature.h"

#include <bit>
#include <span>
#include <string_view>

namespace engine {
namespace {

// Fed field by field (hashing whole structs would read their padding), one word per multiply:
// the frame's commands are hashed twice a frame, so byte-wise rounds would cost a visible share.
class Hasher {
public:
    Hasher() = default;
    explicit Hasher(std::uint64_t seed) : hash_(seed) {}
    // The multiply carries bits upward only, so the shift brings high bits back down to where
    // later values are mixed in. The result depends on the order of the calls.
    void Add(std::uint64_t value) {
        hash_ = (hash_ ^ value) * 0x9e3779b97f4a7c15ULL;
        hash_ ^= hash_ >> 29;
    }
    // The bit pattern is hashed, so 0 and -0 count as different, which costs at most a needless
    // redraw.
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(std::string_view text) {
        Add(static_cast<std::uint64_t>(text.size()));
        for (char ch : text) {
            hash_ ^= static_cast<unsigned char>(ch);
            hash_ *= 0x100000001b3ULL;
        }
    }
    [[nodiscard]] std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void AddCommand(Hasher& h, const DrawCommand& c, std::span<const Vector2> points) {
    h.Add(static_cast<int>(c.shape));
    h.Add(static_cast<int>(c.settings.space));
    h.Add(c.settings.layer);
    h.Add(c.settings.order);
    // Hashed even without a clip, so that having one is itself part of the fingerprint.
    h.Add(c.settings.clip.has_value());
    if (c.settings.clip) {
        h.Add(c.settings.clip->x);
        h.Add(c.settings.clip->y);
        h.Add(c.settings.clip->w);
        h.Add(c.settings.clip->h);
    }
    h.Add(c.color);
    h.Add(c.rotation);
    h.Add(c.center);
    h.Add(c.size);
    h.Add(c.cornerRadius);
    h.Add(c.thickness);
    h.Add(c.texture);
    // The points are hashed but not firstPoint, so a polygon keeps its fingerprint when an earlier
    // one grows and shifts its range.
    if (c.shape == DrawShape::FilledPolygon)
        for (Vector2 p : points) h.Add(p);
    if (c.shape == DrawShape::Text) {
        h.Add(std::string_view(c.text));
        h.Add(c.textSize);
        h.Add(static_cast<int>(c.textStyle.align));
        h.Add(c.textStyle.bold);
        h.Add(c.textStyle.outline);
        h.Add(c.textStyle.shadow);
    }
}

void AddView(Hasher& h, const Camera2D& camera, Color clear) {
    h.Add(camera.position);
    h.Add(camera.orthographicSize);
    h.Add(camera.viewportSize);
    h.Add(clear);
}

}  // namespace

std::uint64_t FrameSignature(const DrawList& list, const Camera2D& camera, Color clear) {
    Hasher h;
    AddView(h, camera, clear);
    h.Add(static_cast<std::uint64_t>(list.size()));
    for (const DrawCommand& c : list.commands()) AddCommand(h, c, list.PointsOf(c));
    return h.value();
}

std::uint64_t ViewSignature(const Camera2D& camera, Color clear) {
    Hasher h;
    h.Add(camera.viewportSize);
    h.Add(clear);
    return h.value();
}

std::uint64_t ChainSignature(std::uint64_t previous, const DrawCommand& command,
                             std::span<const Vector2> points, const Camera2D& camera) {
    // The previous value becomes the hasher's state, so the chain goes on as if one hasher had
    // taken the commands in a row.
    Hasher h(previous);
    AddCommand(h, command, points);
    if (command.settings.space == DrawSpace::World) {
        h.Add(camera.position);
        h.Add(camera.orthographicSize);
    }
    return h.value();
}

}  // namespace engine
