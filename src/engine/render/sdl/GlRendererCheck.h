#pragma once
#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace engine {

// True for the names OpenGL drivers give when they draw on the CPU (Mesa's llvmpipe and softpipe,
// the old swrast, SwiftShader, Windows' basic render driver).
[[nodiscard]] bool IsSoftwareGl(std::string_view glRenderer);

// GL_RENDERER of an SDL renderer that draws through OpenGL; nothing for any other kind.
[[nodiscard]] std::optional<std::string> GlRendererOf(SDL_Renderer* renderer);

// Whether SDL's accelerated window renderer would run on real graphics hardware, found out without
// loading a GL driver into this process: a driver emulated on the CPU keeps tens of MiB resident
// even after it is closed again. `why` tells what decided it. Must be called before this process
// starts SDL's video.
[[nodiscard]] bool AcceleratedRendererIsHardware(std::string& why);

}  // namespace engine
