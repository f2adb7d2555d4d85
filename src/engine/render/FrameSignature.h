#pragma once
#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"

namespace engine {

// A 64-bit fingerprint of what a frame would put on the screen: every draw command with its
// settings, points and text, the camera and the clear colour. Two frames with the same
// fingerprint give the same picture, so a window can skip drawing the second one. Cheap next to
// drawing: one pass over the list, no allocation.
[[nodiscard]] std::uint64_t FrameSignature(const DrawList& list, const Camera2D& camera, Color clear);

// The same idea taken a command at a time: start from ViewSignature and chain the commands in
// drawing order, and every leading run of a frame has its own fingerprint. Where the camera looks
// is part of a world command's link only, so screen-space commands drawn before the world keep
// their fingerprint while the camera moves.
[[nodiscard]] std::uint64_t ViewSignature(const Camera2D& camera, Color clear);
[[nodiscard]] std::uint64_t ChainSignature(std::uint64_t previous, const DrawCommand& command,
                                           std::span<const Vector2> points, const Camera2D& camera);

}  // namespace engine
