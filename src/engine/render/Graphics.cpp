/*
 * Runs a frame from registered renderers to back end. Render takes the viewport size from the back
 * end, lets the main camera apply itself, has the renderers fill the draw list in sorted order,
 * then draws and presents it unless an unchanged frame may be skipped. The canvas functions
 * convert between centred, y-up canvas units and y-down screen pixels through one shared scale.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"

namespace engine {

Graphics::Graphics() = default;
Graphics::~Graphics() = default;

void Graphics::Add(Renderer* renderer) {
    if (std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end())
        renderers_.push_back(renderer);
}

void Graphics::Remove(Renderer* renderer) {
    std::erase(renderers_, renderer);
}

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
    images_.clear();
    haveSignature_ = false;
    backend_ = std::move(backend);
    if (backend_) camera_.viewportSize = backend_->Size();
}

LoadedImage Graphics::Image(const std::filesystem::path& path) const {
    // Not remembered, so the path is tried again once there is a back end.
    if (!backend_) return {};
    if (auto it = images_.find(path); it != images_.end()) return it->second;
    LoadedImage loaded;
    if (auto pixels = ReadImageFile(path)) {
        loaded.texture = backend_->CreateImage(pixels->width, pixels->height, pixels->rgba);
        loaded.size = {static_cast<float>(pixels->width), static_cast<float>(pixels->height)};
    }
    images_[path] = loaded;  // a failure is remembered too, so it is read and logged only once
    return loaded;
}

float Graphics::CanvasScale() const {
    Vector2 v = camera_.viewportSize;
    if (canvasReferenceSize.x <= 0 || canvasReferenceSize.y <= 0) return 1;
    // The smaller ratio makes the whole reference fit: a 1080 × 960 viewport against 540 × 960
    // gives min(2, 1) = 1, and CanvasRect then spans 1080 × 960 units.
    return std::min(v.x / canvasReferenceSize.x, v.y / canvasReferenceSize.y);
}

Vector2 Graphics::CanvasToScreen(Vector2 c) const {
    float s = CanvasScale();
    Vector2 v = camera_.viewportSize;
    // At 1080 × 1920 the scale is 2, so canvas (100, 50) lands on pixel (740, 860).
    return {v.x / 2 + c.x * s, v.y / 2 - c.y * s};
}

Vector2 Graphics::ScreenToCanvas(Vector2 p) const {
    float s = CanvasScale();
    Vector2 v = camera_.viewportSize;
    return {(p.x - v.x / 2) / s, (v.y / 2 - p.y) / s};
}

Rect Graphics::CanvasRect() const {
    float s = CanvasScale();
    Vector2 v = camera_.viewportSize;
    return {-v.x / (2 * s), -v.y / (2 * s), v.x / s, v.y / s};
}

void Graphics::Render() {
    if (backend_) camera_.viewportSize = backend_->Size();
    if (mainCamera) mainCamera->Apply();
    list_.Clear();
    // A copy, so renderers_ keeps its order of registration, which breaks ties in the stable sort,
    // and a Draw that adds or removes renderers cannot upset the loop's iterators.
    auto sorted = renderers_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Renderer* a, const Renderer* b) {
        return a->sortingLayer != b->sortingLayer ? a->sortingLayer < b->sortingLayer
                                                  : a->sortingOrder < b->sortingOrder;
    });
    for (Renderer* r : sorted) {
        // Fresh for each renderer, so a space or clip set by one does not leak into the next.
        DrawSettings s;
        s.layer = r->sortingLayer;
        s.order = r->sortingOrder;
        list_.settings(s);
        r->Draw(list_, *this);
    }
    lastFrameDrawn_ = false;
    if (!backend_) return;
    if (skipUnchangedFrames) {
        const std::uint64_t signature = FrameSignature(list_, camera_, clearColor);
        // Called ahead of the test, since inside it a changed signature would short-circuit past
        // the call.
        const bool backendAsks = backend_->TakeRedrawRequest();
        const bool same = haveSignature_ && signature == lastSignature_;
        if (same && !backendAsks && !redrawRequested_) {
            ++framesSkipped_;
            return;
        }
        lastSignature_ = signature;
        haveSignature_ = true;
    } else {
        // When skipping is turned on again, the first frame is drawn rather than compared with an
        // old signature.
        haveSignature_ = false;
    }
    redrawRequested_ = false;
    backend_->Draw(list_, camera_, clearColor);
    backend_->Present();
    lastFrameDrawn_ = true;
    ++framesDrawn_;
}

}  // namespace engine
