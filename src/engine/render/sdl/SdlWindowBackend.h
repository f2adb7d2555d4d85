#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/sdl/SdlEventPump.h"
#include "engine/render/sdl/SdlLibraries.h"

struct SDL_Surface;

namespace engine {

class SdlCanvas;

// A resizable, high-DPI window, drawn in one of two ways:
// - GPU: each Draw goes into a texture of SDL's accelerated renderer the size of the drawable.
// - Software: our canvas draws into an ARGB8888 surface in memory the size of the drawable, and
//   Present copies it into the window's own surface.
// Either way SavePng reads the last frame whether or not it was presented.
class SdlWindowBackend final : public RenderBackend {
public:
    SdlWindowBackend(std::string_view title, int width, int height,
                     WindowRenderer renderer = WindowRenderer::Auto);
    ~SdlWindowBackend() override;

    // False when no window could be opened (no display); the object is then inert.
    [[nodiscard]] bool ok() const { return canvas_ != nullptr; }
    // Gpu or Software: what the window ended up drawing with.
    [[nodiscard]] WindowRenderer renderer() const {
        return software_ ? WindowRenderer::Software : WindowRenderer::Gpu;
    }

    void Draw(const DrawList& list, const Camera2D& camera, Color clear) override;
    void Present() override;
    [[nodiscard]] Vector2 Size() const override;
    [[nodiscard]] int LoadImage(const std::filesystem::path& path) override;
    [[nodiscard]] int CreateImage(int width, int height, std::span<const std::uint8_t> rgba) override;
    void DestroyImage(int texture) override;
    [[nodiscard]] Vector2 MeasureText(std::string_view text, float sizePx, bool bold) override;
    [[nodiscard]] bool SavePng(const std::filesystem::path& path) override;
    void PollEvents(Input& input) override;
    double WaitEvents(double seconds) override;
    [[nodiscard]] bool TakeRedrawRequest() override;
    bool InjectPointer(PointerEvent kind, Vector2 pixel) override;
    void OnlyInjectedPointer(bool only) override;

private:
    // Where an image came from, so the software canvas can make it again for a new size: its
    // file, or (empty) the pixels the old canvas still holds.
    struct ImageSource {
        std::filesystem::path path;
    };

    bool OpenGpuRenderer(bool onlyHardware);
    bool OpenSoftwareCanvas();
    void FitFrameTexture();
    void FitBackSurface();
    [[nodiscard]] Vector2 DrawableSize() const;

    SdlLibraries libraries_;
    bool videoReady_ = false;
    bool software_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // GPU: null when the renderer has no render targets
    SDL_Surface* back_ = nullptr;   // software: what the canvas draws into
    std::unique_ptr<SdlCanvas> canvas_;
    // Software: the images alive, by the number the game holds; a new canvas makes them again
    // under the same numbers.
    std::map<int, ImageSource> images_;
    SdlEventPump events_;
    bool redraw_ = true;
    // OnlyInjectedPointer: SDL hands every event to the filter on the thread that queues it, the
    // injected ones inside InjectPointer's push, so a pointer event passes only while injecting.
    static int SDLCALL KeepOutRealPointer(void* backend, SDL_Event* event);
    bool onlyInjected_ = false;
    std::atomic<bool> injecting_{false};
    SDL_EventFilter filterBefore_ = nullptr;
    void* filterBeforeData_ = nullptr;
};

}  // namespace engine
