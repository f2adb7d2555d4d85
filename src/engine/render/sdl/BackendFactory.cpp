#include "engine/render/RenderBackend.h"
#include "engine/render/sdl/OffscreenBackend.h"
#include "engine/render/sdl/SdlWindowBackend.h"

namespace engine {

std::unique_ptr<RenderBackend> MakeOffscreenBackend(int width, int height) {
    auto backend = std::make_unique<OffscreenBackend>(width, height);
    if (!backend->ok()) return nullptr;
    return backend;
}

std::unique_ptr<RenderBackend> MakeWindowBackend(std::string_view title, int width, int height) {
    auto backend = std::make_unique<SdlWindowBackend>(title, width, height);
    if (!backend->ok()) return nullptr;
    return backend;
}

}  // namespace engine
