#pragma once
#include <SDL.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/render/PixelImage.h"

namespace engine {

// Writes an ARGB8888 surface (the canvas's and the window's own format) as a PNG file.
[[nodiscard]] inline bool WriteSurfacePng(const SDL_Surface& surface, const std::filesystem::path& path) {
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "an ARGB8888 pixel lies in memory as b, g, r, a");
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
        Log("render: cannot write " + path.string() + ": the picture is not ARGB8888");
        return false;
    }
    return WritePngFile(path, surface.w, surface.h, static_cast<const std::uint8_t*>(surface.pixels),
                        surface.pitch, PixelOrder::Bgra);
}

}  // namespace engine
