#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// An image in memory: rows top to bottom, 4 bytes per pixel (r, g, b, a).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] Color8 At(int x, int y) const {
        const auto i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// Reads a PNG file as 8-bit RGBA; empty with a log line on failure.
[[nodiscard]] std::optional<PixelImage> ReadImageFile(const std::filesystem::path& path);

// How the 4 bytes of a pixel lie in memory: r, g, b, a, or b, g, r, a (a little-endian ARGB8888
// surface).
enum class PixelOrder : std::int32_t { Rgba = 0, Bgra = 1 };
// Writes `height` rows of `width` pixels, `rowBytes` apart, as an 8-bit RGBA PNG file; false with
// a log line when the file cannot be written.
[[nodiscard]] bool WritePngFile(const std::filesystem::path& path, int width, int height,
                                const std::uint8_t* pixels, int rowBytes, PixelOrder order);

}  // namespace engine
