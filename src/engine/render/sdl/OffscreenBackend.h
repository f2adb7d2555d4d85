#pragma once
#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/render/sdl/SdlLibraries.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlCanvas;

// SDL's software renderer drawing into a surface in memory: no display, no video driver.
class OffscreenBackend final : public RenderBackend {
public:
    OffscreenBackend(int width, int height);
    ~OffscreenBackend() override;

    // False when the surface or renderer could not be made; every call then does nothing.
    [[nodiscard]] bool ok() const { return canvas_ != nullptr; }

    void Draw(const DrawList& list, const Camera2D& camera, Color clear) override;
    void Present() override {}
    [[nodiscard]] Vector2 Size() const override;
    [[nodiscard]] int LoadImage(const std::filesystem::path& path) override;
    [[nodiscard]] int CreateImage(int width, int height, std::span<const std::uint8_t> rgba) override;
    void DestroyImage(int texture) override;
    [[nodiscard]] Vector2 MeasureText(std::string_view text, float sizePx, bool bold) override;
    [[nodiscard]] bool SavePng(const std::filesystem::path& path) override;

private:
    SdlLibraries libraries_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace engine
