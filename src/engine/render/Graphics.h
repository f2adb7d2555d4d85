#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Renderer;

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

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    [[nodiscard]] RenderBackend* backend() const { return backend_.get(); }

    [[nodiscard]] Camera2D& camera() { return camera_; }
    [[nodiscard]] const Camera2D& camera() const { return camera_; }
    Color clearColor = Color::Rgb(0x1b2440);
    Vector2 canvasReferenceSize{540, 960};
    Camera* mainCamera = nullptr;

    [[nodiscard]] float CanvasScale() const;
    [[nodiscard]] Vector2 CanvasToScreen(Vector2 canvas) const;
    [[nodiscard]] Vector2 ScreenToCanvas(Vector2 screen) const;
    // The visible canvas, in canvas units (wider or taller than the reference on other aspects).
    [[nodiscard]] Rect CanvasRect() const;

    // Builds the frame's draw list and draws it; without a back end only the list is built.
    void Render();
    [[nodiscard]] const DrawList& lastFrame() const { return list_; }
    [[nodiscard]] std::size_t RendererCount() const { return renderers_.size(); }

private:
    std::unique_ptr<RenderBackend> backend_;
    Camera2D camera_;
    DrawList list_;
    std::vector<Renderer*> renderers_;
};

}  // namespace engine
