/*
 * Reads and writes PNG files through libpng's simplified API, with 8-bit four-channel pixels in
 * memory. Both directions keep their png_image in a guard, so early returns free it too, after its
 * message has been logged.
 */
#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/PixelImage.h"

namespace engine {
namespace {

// Frees what libpng holds for an image, however its reading or writing ended.
struct PngImage {
    png_image image{};
    // libpng refuses an image whose version is not set; the other fields must start zeroed.
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    // A copy would free the same libpng state twice.
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

std::optional<PixelImage> ReadImageFile(const std::filesystem::path& path) {
    PngImage png;
    if (png_image_begin_read_from_file(&png.image, path.string().c_str()) == 0) {
        Log("render: cannot read image " + path.string() + ": " + png.image.message);
        return std::nullopt;
    }
    // Replaces the format found in the file, so libpng converts to RGBA and PNG_IMAGE_SIZE counts
    // 4 bytes per pixel: 3 by 2 pixels take 24.
    png.image.format = PNG_FORMAT_RGBA;
    PixelImage image{static_cast<int>(png.image.width), static_cast<int>(png.image.height), {}};
    image.rgba.resize(PNG_IMAGE_SIZE(png.image));
    // Stride 0 means tightly packed rows, as PixelImage::At expects.
    if (png_image_finish_read(&png.image, nullptr, image.rgba.data(), 0, nullptr) == 0) {
        Log("render: cannot read image " + path.string() + ": " + png.image.message);
        return std::nullopt;
    }
    return image;
}

bool WritePngFile(const std::filesystem::path& path, int width, int height, const std::uint8_t* pixels,
                  int rowBytes, PixelOrder order) {
    if (width <= 0 || height <= 0 || !pixels) {
        Log("render: cannot write " + path.string() + ": no picture");
        return false;
    }
    PngImage png;
    png.image.width = static_cast<png_uint_32>(width);
    png.image.height = static_cast<png_uint_32>(height);
    png.image.format = order == PixelOrder::Bgra ? PNG_FORMAT_BGRA : PNG_FORMAT_RGBA;
    // libpng counts the stride in components, which equal bytes in these 8-bit formats.
    if (png_image_write_to_file(&png.image, path.string().c_str(), 0, pixels, rowBytes, nullptr) == 0) {
        Log("render: cannot write " + path.string() + ": " + png.image.message);
        return false;
    }
    return true;
}

}  // namespace engine
