/*
 * Draws a sorted DrawList through an SDL renderer while redoing as little of the last frame as it
 * can. Draw first tries to repaint only the changed parts, then skips commands hidden by an opaque
 * backdrop or already present in kept pixels, and draws the rest in order. Shapes gather in a
 * batch, as paths when the canvas writes the surface itself and as a mesh otherwise. FlushShapes
 * has to run before a text, an image, a clip change or a snapshot, or the order on screen would be
 * wrong. Images go by number, and 0 stands for failure.
 */
#include "engine/render/sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/PixelImage.h"

namespace engine {
namespace {

// Rounds outwards so that partly covered pixels count, and takes the corners in either order:
// (1.2, 3.5) and (4.1, 6) give x 1, y 3, width 4, height 3.
[[nodiscard]] SDL_Rect PixelRect(Vector2 topLeft, Vector2 bottomRight) {
    const int x0 = static_cast<int>(std::floor(std::min(topLeft.x, bottomRight.x)));
    const int y0 = static_cast<int>(std::floor(std::min(topLeft.y, bottomRight.y)));
    const int x1 = static_cast<int>(std::ceil(std::max(topLeft.x, bottomRight.x)));
    const int y1 = static_cast<int>(std::ceil(std::max(topLeft.y, bottomRight.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

[[nodiscard]] bool SameRect(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

// World sizes are in units and need the camera's scale; other sizes are in pixels already.
[[nodiscard]] float ScaleOf(const DrawCommand& command, const Camera2D& camera) {
    return command.settings.space == DrawSpace::World ? camera.PixelsPerUnit() : 1.f;
}

[[nodiscard]] Vector2 ScreenPoint(const DrawCommand& command, const Camera2D& camera) {
    return command.settings.space == DrawSpace::World ? camera.WorldToScreen(command.center) : command.center;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {}

// The renderer must still be alive here, because the textures belong to it.
SdlCanvas::~SdlCanvas() {
    for (auto& [id, texture] : images_) SDL_DestroyTexture(texture);
}

void SdlCanvas::Draw(const DrawList& list, const Camera2D& camera, Color clear) {
    const std::vector<const DrawCommand*> sorted = list.Sorted();
    // clip_ mirrors the clip set on the renderer. Both are reset together, otherwise UseClip could
    // skip a change that is needed.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    if (DrawChangedParts(list, sorted, camera, clear)) return;
    const std::size_t hidden = HiddenBefore(sorted, camera);
    // Both numbers count leading commands that need no drawing, so the larger wins: 3 restored and
    // 5 hidden start at 5. Only at 0 is there nothing to cover the old frame, and the clear is
    // needed.
    const std::size_t start = std::max(RestorePrefix(list, sorted, camera, clear, hidden), hidden);
    if (start == 0) {
        const Color8 background = Color8::From(clear);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (std::size_t i = start; i < sorted.size(); ++i) {
        // Taken before command i is drawn, so the snapshot ends with command i - 1. One of the
        // whole list has no such i and is taken after the loop.
        if (i == prefix_.KeepAt()) KeepPrefix();
        const DrawCommand* command = sorted[i];
        DrawCommandAt(list, *command, camera);
    }
    FlushShapes();
    if (prefix_.KeepAt() == sorted.size()) KeepPrefix();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
}

void SdlCanvas::DrawShapesInto(SDL_Surface* surface) {
    surface_ = surface;
    // With outlines the shapes collect in paths_, without them in mesh_. FlushShapes chooses by
    // the same OwnsPixels test, so the two must agree.
    tessellator_.UseOutlines(OwnsPixels() ? &paths_ : nullptr);
}

bool SdlCanvas::OwnsPixels() const {
    return surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888;
}

PixelTarget SdlCanvas::SurfaceTarget() const {
    // The pitch is in bytes and the target counts 32-bit pixels: 400 bytes make a row step of 100.
    return {static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch / 4};
}

std::size_t SdlCanvas::RestorePrefix(const DrawList& list, std::span<const DrawCommand* const> sorted,
                                     const Camera2D& camera, Color clear, std::size_t covered) {
    // Only pixels this canvas writes itself can be kept; a window's renderer owns its own.
    if (!OwnsPixels()) return 0;
    // Entry i stands for the view and the first i commands, hence one entry more than there are
    // commands. Each is chained from the one before, so a changed command also changes every later
    // entry.
    prefixSignatures_.resize(sorted.size() + 1);
    prefixSignatures_[0] = ViewSignature(camera, clear);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        prefixSignatures_[i + 1] =
            ChainSignature(prefixSignatures_[i], *sorted[i], list.PointsOf(*sorted[i]), camera);
    // Queued draw calls must reach the surface before its pixels are touched directly, or they
    // would land on top afterwards.
    SDL_RenderFlush(renderer_);
    return prefix_.Begin(prefixSignatures_, SurfaceTarget(), covered);
}

void SdlCanvas::KeepPrefix() {
    // A KeepAt of 0 means there is no prefix to keep.
    if (!surface_ || prefix_.KeepAt() == 0) return;
    // Both the shape batch and SDL's own queue must be in the surface, or the snapshot would miss
    // commands.
    FlushShapes();
    SDL_RenderFlush(renderer_);
    prefix_.Keep(SurfaceTarget());
}

std::optional<SDL_Rect> SdlCanvas::ClipOf(const DrawCommand& command, const Camera2D& camera) const {
    std::optional<SDL_Rect> wanted;
    if (const auto& r = command.settings.clip) {
        // The top edge of a world rectangle is y + h, so that corner is passed as the top left.
        wanted = command.settings.space == DrawSpace::World
                     ? PixelRect(camera.WorldToScreen({r->x, r->y + r->h}),
                                 camera.WorldToScreen({r->x + r->w, r->y}))
                     : PixelRect({r->x, r->y}, {r->x + r->w, r->y + r->h});
    }
    if (!part_) return wanted;
    if (!wanted) return part_;
    SDL_Rect both{};
    // No overlap must stay an empty rectangle: an empty optional would mean no clip and let the
    // command draw outside the part.
    if (!SDL_IntersectRect(&*wanted, &*part_, &both)) return SDL_Rect{part_->x, part_->y, 0, 0};
    return both;
}

void SdlCanvas::DrawCommandAt(const DrawList& list, const DrawCommand& command, const Camera2D& camera) {
    // The clip comes first, because changing it flushes the batch, which must not hold this
    // command yet.
    UseClip(command, camera);
    // True means the command went into the shape batch; text and images fall through and are drawn
    // at once, after the shapes before them.
    if (tessellator_.Append(command, list.PointsOf(command), camera)) return;
    FlushShapes();
    if (command.shape == DrawShape::Text) DrawText(command, camera);
    if (command.shape == DrawShape::Image) DrawImage(command, camera);
}

void SdlCanvas::UseClip(const DrawCommand& command, const Camera2D& camera) {
    const std::optional<SDL_Rect> wanted = ClipOf(command, camera);
    // Leaving an equal clip alone lets neighbouring shapes share one batch.
    if (SameRect(wanted, clip_)) return;
    // The waiting shapes belong to the old clip, which FlushShapes reads from clip_, so this must
    // precede the assignment.
    FlushShapes();
    clip_ = wanted;
    SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

void SdlCanvas::FlushShapes() {
    if (OwnsPixels()) {
        if (paths_.empty()) return;
        SDL_RenderFlush(renderer_);  // text and images queued before these shapes land first
        PixelClip clip{0, 0, surface_->w, surface_->h};
        // PixelClip holds edges, not sizes: a clip at 10, 20 of 30 by 40 becomes 10, 20, 40, 60.
        if (clip_) clip = {clip_->x, clip_->y, clip_->x + clip_->w, clip_->y + clip_->h};
        pathRasterizer_.Fill(paths_, SurfaceTarget(), clip);
        paths_.Clear();
        return;
    }
    if (mesh_.empty()) return;
    vertices_.resize(mesh_.vertices.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const MeshVertex& v = mesh_.vertices[i];
        vertices_[i] = {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0, 0}};
    }
    if (SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           mesh_.indices.data(), static_cast<int>(mesh_.indices.size())) != 0) {
        Log(std::string("render: geometry failed: ") + SDL_GetError());
    }
    // Cleared after a failure too, so the same shapes are not sent again with the next batch.
    mesh_.Clear();
}

// Multiplies the texture by the tint. The pivot is measured from the target's top left corner. The
// colour and alpha stay set on the texture, so each copy sets its own.
void SdlCanvas::CopyTinted(SDL_Texture* texture, const SDL_FRect& target, Color tint, float rotation,
                           SDL_FPoint pivot) {
    const Color8 c = Color8::From(tint);
    if (c.a == 0) return;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (rotation == 0) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &target);
    } else {
        // SDL turns clockwise; ours is counter-clockwise on the screen.
        SDL_RenderCopyExF(renderer_, texture, nullptr, &target, -rotation, &pivot, SDL_FLIP_NONE);
    }
}

void SdlCanvas::DrawText(const DrawCommand& command, const Camera2D& camera) {
    const int sizePx = static_cast<int>(std::lround(command.textSize * ScaleOf(command, camera)));
    const TextStyle& style = command.textStyle;
    const auto line = text_.Get(command.text, sizePx, style.bold, 0);
    if (!line.texture) return;
    const Vector2 anchor = ScreenPoint(command, camera);
    const float w = static_cast<float>(line.width), h = static_cast<float>(line.height);
    // The shift moves the left edge so that the anchor is at the start, middle or end of the line.
    // For a centred width of 100 it is -50 and the pivot is 50, so a rotation turns the text about
    // its anchor.
    const float shift =
        style.align == TextAlign::Left ? 0.f : (style.align == TextAlign::Center ? -w / 2 : -w);
    const SDL_FRect target{std::round(anchor.x + shift), std::round(anchor.y - h / 2), w, h};
    const SDL_FPoint pivot{-shift, h / 2};
    if (style.shadow.a > 0) {
        // The shadow grows with the text but never falls below one pixel: size 32 gives 2, size 6
        // gives 1.
        const float drop = std::max(1.f, std::round(static_cast<float>(sizePx) / 16.f));
        CopyTinted(line.texture, {target.x + drop, target.y + drop, w, h}, style.shadow, command.rotation,
                   pivot);
    }
    if (style.outline.a > 0) {
        const int width = std::max(1, static_cast<int>(std::lround(sizePx / 14.0)));
        const auto outline = text_.Get(command.text, sizePx, style.bold, width);
        const float o = static_cast<float>(width);
        if (outline.texture) {
            // The outline picture has a border of o pixels, so it starts that much further left
            // and up. The pivot moves by the same amount, keeping the turning point in place:
            // target x 100 and pivot 50 become 98 and 52 for a width of 2.
            CopyTinted(outline.texture,
                       {target.x - o, target.y - o, static_cast<float>(outline.width),
                        static_cast<float>(outline.height)},
                       style.outline, command.rotation, {pivot.x + o, pivot.y + o});
        }
    }
    // The letters come last, over shadow and outline.
    CopyTinted(line.texture, target, command.color, command.rotation, pivot);
}

SDL_FRect SdlCanvas::ImageTarget(const DrawCommand& command, const Camera2D& camera, SDL_Texture* texture) {
    const Vector2 center = ScreenPoint(command, camera);
    const Vector2 size = command.size * ScaleOf(command, camera);
    const SDL_FRect target{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Less than half a pixel off counts as the picture's own size: 64 pixels shown at 63.7 do, at
    // 64.5 they don't.
    if (command.rotation != 0 || std::abs(size.x - static_cast<float>(w)) >= 0.5f ||
        std::abs(size.y - static_cast<float>(h)) >= 0.5f)
        return target;
    // At its own size a picture lands on whole pixels: a plain copy, crisp and without seams
    // between pictures laid edge to edge.
    return {std::round(target.x), std::round(target.y), static_cast<float>(w), static_cast<float>(h)};
}

bool SdlCanvas::ShowsOpaque(const DrawCommand& command) const {
    // Numbers in opaqueImages_ are also in images_, which lets HiddenBefore look the texture up
    // with at().
    return command.shape == DrawShape::Image && command.rotation == 0 && !command.settings.clip &&
           opaqueImages_.contains(command.texture) && Color8::From(command.color).a == 255;
}

// Where a run of opaque pictures side by side covers the whole screen (a painted backdrop in
// bands), whatever is drawn before the run never shows: the index of the last such run's start.
std::size_t SdlCanvas::HiddenBefore(std::span<const DrawCommand* const> sorted, const Camera2D& camera) {
    int width = 0, height = 0;
    // Without a known size nothing may be treated as hidden.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return 0;
    std::size_t hidden = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t end = i;
        bands_.clear();
        for (; end < sorted.size() && ShowsOpaque(*sorted[end]); ++end) {
            const SDL_FRect r = ImageTarget(*sorted[end], camera, images_.at(sorted[end]->texture));
            // Only a picture spanning the full width counts as a band; a narrower one stays in the
            // run but adds no cover.
            if (r.x <= 0 && r.x + r.w >= static_cast<float>(width)) bands_.emplace_back(r.y, r.y + r.h);
        }
        std::sort(bands_.begin(), bands_.end());
        float covered = 0;
        // Sorted by top edge, the bands are joined until a gap shows. On a height of 100, 0-60 and
        // 50-100 reach 100, while 0-40 and 50-100 stop at 40 and hide nothing.
        for (const auto& [top, bottom] : bands_) {
            if (top > covered) break;
            covered = std::max(covered, bottom);
        }
        if (end > i && covered >= static_cast<float>(height)) hidden = i;
        // The command that ended the run is looked at next; the i + 1 keeps the loop moving when
        // the run is empty.
        i = std::max(end, i + 1);
    }
    return hidden;
}

void SdlCanvas::DrawImage(const DrawCommand& command, const Camera2D& camera) {
    const auto it = images_.find(command.texture);
    // An unknown or destroyed number draws nothing.
    if (it == images_.end()) return;
    const SDL_FRect target = ImageTarget(command, camera, it->second);
    // A picture without a see-through pixel, shown whole, needs no blending: a straight copy.
    const bool opaque = opaqueImages_.contains(command.texture) && Color8::From(command.color).a == 255;
    // Set at every draw, because the same image may be shown once solid and once with a
    // see-through tint.
    SDL_SetTextureBlendMode(it->second, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    CopyTinted(it->second, target, command.color, command.rotation, {target.w / 2, target.h / 2});
}

// Takes over the texture, which lives until DestroyImage or the destructor. Numbers start at 1,
// leaving 0 free for failure.
int SdlCanvas::Keep(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    images_[nextImage_] = texture;
    return nextImage_++;
}

int SdlCanvas::LoadImage(const std::filesystem::path& path) {
    const std::optional<PixelImage> image = ReadImageFile(path);
    return image ? CreateImage(image->width, image->height, image->rgba) : 0;
}

int SdlCanvas::CreateImage(int width, int height, std::span<const std::uint8_t> rgba) {
    // The size is multiplied as size_t, since large int sizes could overflow. A longer buffer is
    // accepted and its tail ignored.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log("render: image buffer of " + std::to_string(rgba.size()) + " bytes does not fit " +
            std::to_string(width) + "x" + std::to_string(height));
        return 0;
    }
    // Kept in the frame's own pixel layout, so showing it is a copy, not a conversion per pixel.
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < argb.size(); ++i)
        argb[i] = PackPixel(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]);
    // On the software renderer a streaming image is a surface that can be read back, so a window
    // that makes a new canvas for a new size needs no second copy of every image.
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string_view(info.name) == "software";
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                          software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4) != 0) {
        Log(std::string("render: cannot create image: ") + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return 0;
    }
    bool opaque = true;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Alpha is every fourth byte, starting at 3; the first one below 255 ends the search.
    for (std::size_t i = 3; i < bytes && opaque; i += 4) opaque = rgba[i] == 255;
    const int id = Keep(texture);
    if (opaque) opaqueImages_.insert(id);
    return id;
}

std::optional<PixelImage> SdlCanvas::ImagePixels(int texture) const {
    const auto it = images_.find(texture);
    if (it == images_.end()) return std::nullopt;
    int access = 0, width = 0, height = 0;
    // Streaming access marks the images CreateImage made on a software renderer.
    if (SDL_QueryTexture(it->second, nullptr, &access, &width, &height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return std::nullopt;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(it->second, nullptr, &pixels, &pitch) != 0) return std::nullopt;
    PixelImage image{width, height, {}};
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* to = image.rgba.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width; ++x, to += 4) {
            const std::uint32_t p = row[x];
            // Undoes the ARGB packing: 0x80FF4020 gives r 0xFF, g 0x40, b 0x20, a 0x80.
            to[0] = static_cast<std::uint8_t>(p >> 16);
            to[1] = static_cast<std::uint8_t>(p >> 8);
            to[2] = static_cast<std::uint8_t>(p);
            to[3] = static_cast<std::uint8_t>(p >> 24);
        }
    }
    SDL_UnlockTexture(it->second);
    return image;
}

void SdlCanvas::DestroyImage(int texture) {
    prefix_.Forget();  // the kept pixels may show it
    damage_.Forget();
    if (auto it = images_.find(texture); it != images_.end()) {
        SDL_DestroyTexture(it->second);
        images_.erase(it);
    }
    opaqueImages_.erase(texture);
}

Vector2 SdlCanvas::MeasureText(std::string_view text, float sizePx, bool bold) {
    // Rounds the size as DrawText does, so a measured text matches the drawn one.
    return text_.Measure(text, static_cast<int>(std::lround(sizePx)), bold);
}

}  // namespace engine
