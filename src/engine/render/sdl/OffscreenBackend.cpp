/*
 * Draws frames into a surface in memory by passing the work to an SdlCanvas on a software
 * renderer. The constructor builds surface, renderer and canvas in that order, and the canvas
 * exists only if both others do, so the methods test it before drawing. Images and text sizes come
 * straight from the canvas.
 */
#include "engine/render/sdl/OffscreenBackend.h"

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/render/sdl/SdlCanvas.h"
#include "engine/render/sdl/SurfacePng.h"

namespace engine {

OffscreenBackend::OffscreenBackend(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log("render: offscreen " + std::to_string(width) + "x" + std::to_string(height) +
            " failed: " + SDL_GetError());
        return;
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_);
    canvas_->DrawShapesInto(surface_);
}

OffscreenBackend::~OffscreenBackend() {
    // Takes down in reverse order: the canvas destroys textures that belong to the renderer, and
    // the renderer draws into the surface.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::Draw(const DrawList& list, const Camera2D& camera, Color clear) {
    if (!canvas_) return;
    canvas_->Draw(list, camera, clear);
    // SDL may queue its draw calls; the flush puts them into the surface before Draw returns.
    SDL_RenderFlush(renderer_);
}

Vector2 OffscreenBackend::Size() const {
    return surface_ ? Vector2{static_cast<float>(surface_->w), static_cast<float>(surface_->h)} : Vector2{};
}

int OffscreenBackend::LoadImage(const std::filesystem::path& path) {
    return canvas_ ? canvas_->LoadImage(path) : 0;
}

int OffscreenBackend::CreateImage(int width, int height, std::span<const std::uint8_t> rgba) {
    return canvas_ ? canvas_->CreateImage(width, height, rgba) : 0;
}

void OffscreenBackend::DestroyImage(int texture) {
    if (canvas_) canvas_->DestroyImage(texture);
}

Vector2 OffscreenBackend::MeasureText(std::string_view text, float sizePx, bool bold) {
    return canvas_ ? canvas_->MeasureText(text, sizePx, bold) : Vector2{};
}

bool OffscreenBackend::SavePng(const std::filesystem::path& path) {
    if (!canvas_) return false;
    SDL_RenderFlush(renderer_);
    return WriteSurfacePng(*surface_, path);
}

}  // namespace engine
