#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"

namespace engine {

// A 64-bit fingerprint of what a frame would put on the screen: every draw command with its
// settings, points and text, the camera and the clear colour. Two frames with the same
// fingerprint give the same picture, so a window can skip drawing the second one. Cheap next to
// drawing: one pass over the list, no allocation.
[[nodiscard]] std::uint64_t FrameSignature(const DrawList& list, const Camera2D& camera, Color clear);

}  // namespace engine
