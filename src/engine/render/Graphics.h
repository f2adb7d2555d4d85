#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/ui/UiEvents.h"

namespace engine {

class Camera;
class Renderer;

// A picture loaded once for the current back end: its texture id (0 when it failed) and its size
// in pixels.
struct LoadedImage {
    int texture = 0;
    Vector2 size;
};

// Turns the enabled renderers into a frame on the back end. UI is laid out on a canvas of a
// reference size (portrait 540 × 960 by default), origin at the centre, y up, scaled uniformly to
// fit the viewport.
class Graphics {
public:
    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);

    // Images loaded for the old back end are forgotten: their ids mean nothing to the new one.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    [[nodiscard]] RenderBackend* backend() const { return backend_.get(); }

    [[nodiscard]] Camera2D& camera() { return camera_; }
    [[nodiscard]] const Camera2D& camera() const { return camera_; }
    Color clearColor = Color::Rgb(0x1b2440);
    Vector2 canvasReferenceSize{540, 960};
    Camera* mainCamera = nullptr;

    [[nodiscard]] SortingLayers& sortingLayers() { return sortingLayers_; }
    [[nodiscard]] const SortingLayers& sortingLayers() const { return sortingLayers_; }
    [[nodiscard]] UiEvents& ui() { return ui_; }
    [[nodiscard]] const UiEvents& ui() const { return ui_; }

    [[nodiscard]] float CanvasScale() const;
    [[nodiscard]] Vector2 CanvasToScreen(Vector2 canvas) const;
    [[nodiscard]] Vector2 ScreenToCanvas(Vector2 screen) const;
    // The visible canvas, in canvas units (wider or taller than the reference on other aspects).
    [[nodiscard]] Rect CanvasRect() const;

    // Reads a PNG file into a texture of the back end, once
    // per path. Without a back end, or when the file is unreadable, the texture is 0 (logged once).
    // NOTE: const because renderers load their pictures while drawing; the cache is not the
    // picture, so it is mutable.
    [[nodiscard]] LoadedImage Image(const std::filesystem::path& path) const;

    // Builds the frame's draw list and draws it; without a back end only the list is built.
    void Render();
    [[nodiscard]] const DrawList& lastFrame() const { return list_; }

    // A window on a battery should not draw the same picture again and again: when set, Render()
    // still builds the list but leaves the back end alone while the frame's signature (see
    // FrameSignature) equals the last one drawn, the back end asks for nothing and no redraw was
    // requested. Off by default: offscreen pictures and benchmarks draw every frame.
    bool skipUnchangedFrames = false;
    // Draws the next frame even when it looks the same (the window was uncovered or resized).
    void RequestRedraw() { redrawRequested_ = true; }
    // Whether the last Render() reached the back end.
    [[nodiscard]] bool lastFrameDrawn() const { return lastFrameDrawn_; }
    [[nodiscard]] std::uint64_t framesDrawn() const { return framesDrawn_; }
    [[nodiscard]] std::uint64_t framesSkipped() const { return framesSkipped_; }
    [[nodiscard]] std::size_t RendererCount() const { return renderers_.size(); }

private:
    std::unique_ptr<RenderBackend> backend_;
    Camera2D camera_;
    DrawList list_;
    std::vector<Renderer*> renderers_;
    SortingLayers sortingLayers_;
    UiEvents ui_;
    mutable std::map<std::filesystem::path, LoadedImage> images_;
    std::uint64_t lastSignature_ = 0;
    bool haveSignature_ = false;
    bool redrawRequested_ = false;
    bool lastFrameDrawn_ = false;
    std::uint64_t framesDrawn_ = 0, framesSkipped_ = 0;
};

}  // namespace engine
