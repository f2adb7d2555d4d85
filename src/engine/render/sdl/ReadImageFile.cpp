/*
 * Decodes an image file into tightly packed r, g, b, a rows, logging a failure and returning
 * nothing.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/PixelImage.h"

namespace engine {

std::optional<PixelImage> ReadImageFile(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        Log("render: cannot read image " + path.string() + ": " + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 fixes the order of the bytes in memory, not of the bits in a word, so rows can be
    // copied as they are on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log("render: cannot convert image " + path.string() + ": " + SDL_GetError());
        return std::nullopt;
    }
    PixelImage image{rgba->w, rgba->h, {}};
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Surface rows lie pitch bytes apart, which may be more than rowBytes, so each row is copied
    // on its own.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            image.rgba.data() + rowBytes * static_cast<std::size_t>(y),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
