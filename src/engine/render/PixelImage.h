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

// Reads a PNG (or another format the image loader knows); empty with a log line on failure.
[[nodiscard]] std::optional<PixelImage> ReadImageFile(const std::filesystem::path& path);

}  // namespace engine
