#pragma once
#include <memory>
#include <string_view>

#include "engine/render/RenderBackend.h"
#include "engine/render/sdl/SdlEventPump.h"
#include "engine/render/sdl/SdlLibraries.h"

namespace engine {

class SdlCanvas;

// A resizable, high-DPI window. Each Draw goes into a texture the size of the drawable, so
// SavePng reads the last frame whether or not it was presented.
class SdlWindowBackend final : public RenderBackend {
public:
    SdlWindowBackend(std::string_view title, int width, int height);
    ~SdlWindowBackend() override;

    // False when no window could be opened (no display); the object is then inert.
    [[nodiscard]] bool ok() const { return canvas_ != nullptr; }

    void Draw(const DrawList& list, const Camera2D& camera, Color clear) override;
    void Present() override;
    [[nodiscard]] Vector2 Size() const override;
    [[nodiscard]] int LoadImage(const std::filesystem::path& path) override;
    [[nodiscard]] int CreateImage(int width, int height, std::span<const std::uint8_t> rgba) override;
    void DestroyImage(int texture) override;
    [[nodiscard]] Vector2 MeasureText(std::string_view text, float sizePx, bool bold) override;
    [[nodiscard]] bool SavePng(const std::filesystem::path& path) override;
    void PollEvents(Input& input) override;
    void WaitEvents(double seconds) override;
    [[nodiscard]] bool TakeRedrawRequest() override;
    bool InjectPointer(PointerEvent kind, Vector2 pixel) override;

private:
    bool OpenRenderer();
    void FitFrameTexture();

    SdlLibraries libraries_;
    bool videoReady_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // null when the renderer has no render targets
    std::unique_ptr<SdlCanvas> canvas_;
    SdlEventPump events_;
    bool redraw_ = true;
};

}  // namespace engine
