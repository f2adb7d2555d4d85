/*
 * Turns window renderer names into values and back, and makes the two SDL back ends, handing out a
 * null pointer instead of one whose set-up failed.
 */
#include "engine/render/RenderBackend.h"
#include "engine/render/sdl/OffscreenBackend.h"
#include "engine/render/sdl/SdlWindowBackend.h"

namespace engine {

std::optional<WindowRenderer> ParseWindowRenderer(std::string_view name) {
    // Comparing with WindowRendererName keeps parsing and printing in step. The match is exact, so
    // "GPU" gives nothing.
    for (WindowRenderer r : {WindowRenderer::Auto, WindowRenderer::Gpu, WindowRenderer::Software})
        if (name == WindowRendererName(r)) return r;
    return std::nullopt;
}

std::string_view WindowRendererName(WindowRenderer renderer) {
    switch (renderer) {
        case WindowRenderer::Gpu:
            return "gpu";
        case WindowRenderer::Software:
            return "software";
        case WindowRenderer::Auto:
            break;
    }
    // Auto ends here, and so does a value outside the enum.
    return "auto";
}

std::unique_ptr<RenderBackend> MakeOffscreenBackend(int width, int height) {
    auto backend = std::make_unique<OffscreenBackend>(width, height);
    // ok() is asked before the object leaves, so callers only have to test for null.
    if (!backend->ok()) return nullptr;
    return backend;
}

std::unique_ptr<RenderBackend> MakeWindowBackend(std::string_view title, int width, int height,
                                                 WindowRenderer renderer) {
    auto backend = std::make_unique<SdlWindowBackend>(title, width, height, renderer);
    if (!backend->ok()) return nullptr;
    return backend;
}

}  // namespace engine
