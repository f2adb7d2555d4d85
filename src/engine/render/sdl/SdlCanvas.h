#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Camera2D.h"
#include "engine/render/DamageTracker.h"
#include "engine/render/DrawList.h"
#include "engine/render/FramePrefixCache.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelImage.h"
#include "engine/render/ShapeTessellator.h"
#include "engine/render/sdl/SdlTextCache.h"

namespace engine {

// The drawing code both SDL back ends share: draws a DrawList on any SDL_Renderer (not owned,
// must outlive this). Consecutive shapes become one SDL_RenderGeometry call.
class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void Draw(const DrawList& list, const Camera2D& camera, Color clear);
    [[nodiscard]] int LoadImage(const std::filesystem::path& path);
    [[nodiscard]] int CreateImage(int width, int height, std::span<const std::uint8_t> rgba);
    void DestroyImage(int texture);
    // The pixels of an image made by CreateImage on a software renderer (whose images keep them
    // where they can be read), rows top to bottom, r, g, b, a; nothing for any other.
    [[nodiscard]] std::optional<PixelImage> ImagePixels(int texture) const;
    // The number the next image gets (numbers only grow): a canvas made anew for a new renderer
    // gives its images back the numbers they had.
    void NextImageNumber(int number) { nextImage_ = std::max(nextImage_, number); }
    [[nodiscard]] int NextImageNumber() const { return nextImage_; }
    [[nodiscard]] Vector2 MeasureText(std::string_view text, float sizePx, bool bold);
    // Shapes go straight into this surface's pixels (ARGB8888, the renderer's own target) instead
    // of through SDL's software geometry, which is many times slower for the small soft-edged
    // triangles our shapes are made of. Null: through the renderer.
    void DrawShapesInto(SDL_Surface* surface);

private:
    [[nodiscard]] int Keep(SDL_Texture* texture);
    void FlushShapes();
    [[nodiscard]] bool OwnsPixels() const;
    [[nodiscard]] PixelTarget SurfaceTarget() const;
    // Starts the frame from the kept pixels of its unchanged leading commands; how many it skips.
    // The first `covered` commands lie under an opaque cover and are not worth restoring.
    [[nodiscard]] std::size_t RestorePrefix(const DrawList& list, std::span<const DrawCommand* const> sorted,
                                            const Camera2D& camera, Color clear, std::size_t covered);
    void KeepPrefix();
    // True when the frame was drawn in the parts where it differs from the last one only.
    [[nodiscard]] bool DrawChangedParts(const DrawList& list, std::span<const DrawCommand* const> sorted,
                                        const Camera2D& camera, Color clear);
    void DrawPart(const DrawList& list, std::span<const DrawCommand* const> sorted, const Camera2D& camera,
                  Color clear, PixelClip part);
    [[nodiscard]] PixelClip CommandBounds(const DrawCommand& command, std::span<const Vector2> points,
                                          const Camera2D& camera);
    [[nodiscard]] PixelClip TextBounds(const DrawCommand& command, const Camera2D& camera);
    [[nodiscard]] std::optional<SDL_Rect> ClipOf(const DrawCommand& command, const Camera2D& camera) const;
    void UseClip(const DrawCommand& command, const Camera2D& camera);
    void DrawText(const DrawCommand& command, const Camera2D& camera);
    // One command in its clip: a shape joins the batch, a text or an image flushes it and draws.
    void DrawCommandAt(const DrawList& list, const DrawCommand& command, const Camera2D& camera);
    void DrawImage(const DrawCommand& command, const Camera2D& camera);
    [[nodiscard]] static SDL_FRect ImageTarget(const DrawCommand& command, const Camera2D& camera,
                                               SDL_Texture* texture);
    [[nodiscard]] bool ShowsOpaque(const DrawCommand& command) const;
    [[nodiscard]] std::size_t HiddenBefore(std::span<const DrawCommand* const> sorted,
                                           const Camera2D& camera);
    void CopyTinted(SDL_Texture* texture, const SDL_FRect& target, Color tint, float rotation,
                    SDL_FPoint pivot);

    SDL_Renderer* renderer_;
    SdlTextCache text_;
    std::unordered_map<int, SDL_Texture*> images_;
    std::unordered_set<int> opaqueImages_;
    std::vector<std::pair<float, float>> bands_;  // rows an opaque run covers, scratch
    int nextImage_ = 1;
    Mesh mesh_;
    PathBatch paths_;
    PathRasterizer pathRasterizer_;
    ShapeTessellator tessellator_{mesh_};
    std::vector<SDL_Vertex> vertices_;
    std::optional<SDL_Rect> clip_;
    SDL_Surface* surface_ = nullptr;
    FramePrefixCache prefix_;
    std::vector<std::uint64_t> prefixSignatures_;
    DamageTracker damage_;
    std::vector<std::uint64_t> commandSignatures_;
    std::vector<PixelClip> commandBounds_;
    std::optional<SDL_Rect> part_;  // while a part is drawn, every clip lies inside it
};

}  // namespace engine
