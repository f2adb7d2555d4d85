/*
 * Opens a window and shows frames in it by one of two routes. On the GPU route Draw renders into a
 * texture and Present copies that to the window; on the software route a software renderer draws
 * into a surface of our own, which Present copies to the window's surface. Draw fits the texture
 * or surface to the window first, and on the software route a new size means a new canvas with its
 * images made again under their old numbers. Events go the other way, from SDL's queue through the
 * event pump to Input. If setup fails, canvas_ stays null and the public calls do nothing or
 * return empty results.
 */
#include "engine/render/sdl/SdlWindowBackend.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/sdl/GlRendererCheck.h"
#include "engine/render/sdl/SdlCanvas.h"
#include "engine/render/sdl/SurfacePng.h"

namespace engine {
namespace {

[[nodiscard]] std::string SizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

}  // namespace

// Each failed step returns early with canvas_ still null, and the destructor releases whatever was
// opened by then.
SdlWindowBackend::SdlWindowBackend(std::string_view title, int width, int height, WindowRenderer choice) {
    // Decided before SDL's video starts, so a GL driver is only ever loaded when it is used.
    const bool chosen = choice == WindowRenderer::Auto;
    std::string why = "asked for";
    if (chosen) choice = AcceleratedRendererIsHardware(why) ? WindowRenderer::Gpu : WindowRenderer::Software;
    videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoReady_) {
        Log(std::string("render: no display: ") + SDL_GetError());
        return;
    }
    const std::string name(title);
    // With high DPI allowed, the window can have more pixels than window coordinates, so the two
    // sizes are kept apart in the methods below.
    window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log(std::string("render: cannot open window: ") + SDL_GetError());
        return;
    }
    // If no GPU renderer opens, the software canvas takes over, even when the caller asked for the
    // GPU.
    if (choice == WindowRenderer::Gpu && OpenGpuRenderer(chosen)) {
        canvas_ = std::make_unique<SdlCanvas>(renderer_);
        return;
    }
    if (choice == WindowRenderer::Gpu) why = chosen ? "no hardware renderer" : "no accelerated renderer";
    if (!OpenSoftwareCanvas()) return;
    Log("render: window renderer software (our canvas), " + why);
}

// The order matters: the event filter points at this object, textures must go before their
// renderer, and the software renderer draws into back_, so it goes before that surface.
SdlWindowBackend::~SdlWindowBackend() {
    OnlyInjectedPointer(false);
    canvas_.reset();
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (back_) SDL_FreeSurface(back_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// With onlyHardware, a GL driver that runs on the CPU is refused and our own software canvas is
// used. A caller who asked for the GPU outright gets such a driver anyway.
bool SdlWindowBackend::OpenGpuRenderer(bool onlyHardware) {
    // Tries with vsync first, then without. Both ask for render targets, which the frame texture
    // needs.
    constexpr Uint32 kAttempts[] = {
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE};
    for (Uint32 flags : kAttempts) {
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (renderer_) break;
    }
    if (!renderer_) {
        Log(std::string("render: no accelerated renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const std::string gl = GlRendererOf(renderer_).value_or("");
    if (onlyHardware && IsSoftwareGl(gl)) {
        Log("render: the accelerated renderer runs on " + gl + ", a CPU emulation: not used");
        SDL_DestroyRenderer(renderer_);
        // Must be null again, or FitBackSurface and the destructor would destroy the renderer a
        // second time.
        renderer_ = nullptr;
        return false;
    }
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log(std::string("render: window renderer ") + (info.name ? info.name : "?") +
        (gl.empty() ? "" : " on " + gl) + (vsync ? " with vsync" : ""));
    return true;
}

bool SdlWindowBackend::OpenSoftwareCanvas() {
    software_ = true;
    // Without this SDL may keep the window's surface in a GL texture, which loads a GL driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Fetched here only to find out whether the window can have a surface and to log its format;
    // Present asks for it anew.
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) {
        Log(std::string("render: the window has no surface: ") + SDL_GetError());
        return false;
    }
    Log(std::string("render: window surface ") + SDL_GetPixelFormatName(screen->format->format) + " " +
        SizeText(screen->w, screen->h));
    FitBackSurface();
    // Null here means the first back surface or its renderer could not be made.
    return canvas_ != nullptr;
}

// Does nothing while the size is unchanged or the window has no area. Otherwise the new surface
// and renderer are made before the old ones are touched, so a failure leaves a working canvas, and
// the next Draw tries again.
void SdlWindowBackend::FitBackSurface() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (w <= 0 || h <= 0 || (back_ && back_->w == w && back_->h == h)) return;
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = back ? SDL_CreateSoftwareRenderer(back) : nullptr;
    if (!renderer) {
        Log("render: no " + SizeText(w, h) + " canvas for the window: " + SDL_GetError());
        if (back) SDL_FreeSurface(back);
        return;  // the old canvas goes on, scaled to the window
    }
    SDL_SetSurfaceBlendMode(back, SDL_BLENDMODE_NONE);  // Present copies it, alpha and all
    // A new canvas: its textures belong to the new renderer and no kept pixels of the old size survive.
    const int nextImage = canvas_ ? canvas_->NextImageNumber() : 1;
    std::map<int, PixelImage> made;
    // Images with no path exist only in the old canvas, so their pixels are read out before it is
    // destroyed. The others are loaded from their files again.
    for (const auto& [id, source] : images_)
        if (source.path.empty() && canvas_)
            if (auto pixels = canvas_->ImagePixels(id)) made.emplace(id, std::move(*pixels));
    // The canvas goes before the renderer its textures belong to, and the renderer before the
    // surface it draws into.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (back_) SDL_FreeSurface(back_);
    back_ = back;
    renderer_ = renderer;
    canvas_ = std::make_unique<SdlCanvas>(renderer_);
    canvas_->DrawShapesInto(back_);
    constexpr std::uint8_t kClear[4] = {0, 0, 0, 0};
    for (const auto& [id, source] : images_) {
        // Asks for the image's old number before making it again. With images 1, 2 and 5 left, the
        // last has to come back as 5, not 3.
        canvas_->NextImageNumber(id);
        const auto pixels = made.find(id);
        int again = !source.path.empty()   ? canvas_->LoadImage(source.path)
                    : pixels != made.end() ? canvas_->CreateImage(pixels->second.width, pixels->second.height,
                                                                  pixels->second.rgba)
                                           : 0;
        // A now unreadable image still takes its number, so the game's number stays good.
        if (again == 0) again = canvas_->CreateImage(1, 1, kClear);
        if (again != id)
            Log("render: image " + std::to_string(id) + " came back as " + std::to_string(again));
    }
    // The loop moved the counter about, so it returns to where the old canvas had it.
    canvas_->NextImageNumber(nextImage);
}

// The texture outlives Present, unlike the window's back buffer, so the last frame can be shown
// again or saved. Where it cannot be made, frame_ stays null and Draw goes straight to the window.
void SdlWindowBackend::FitFrameTexture() {
    const Vector2 size = Size();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (frame_) {
        int fw = 0, fh = 0;
        SDL_QueryTexture(frame_, nullptr, nullptr, &fw, &fh);
        if (fw == w && fh == h) return;
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    if (!SDL_RenderTargetSupported(renderer_) || w <= 0 || h <= 0) return;
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
}

void SdlWindowBackend::Draw(const DrawList& list, const Camera2D& camera, Color clear) {
    if (!canvas_) return;
    if (software_) {
        FitBackSurface();
        canvas_->Draw(list, camera, clear);
        // SDL may hold back drawing commands, and Present reads the pixels of back_ directly, so
        // they must be carried out now.
        SDL_RenderFlush(renderer_);
        return;
    }
    FitFrameTexture();
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    canvas_->Draw(list, camera, clear);
    // Points the renderer at the window again, which is where Present has to draw.
    if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlWindowBackend::Present() {
    if (!canvas_) return;
    if (software_) {
        // Made again by SDL after the window changed size.
        SDL_Surface* screen = SDL_GetWindowSurface(window_);
        if (!screen) return;
        // The sizes differ when the window was resized after the last Draw, or when no new back
        // surface could be made; the old frame is then stretched.
        const bool same = screen->w == back_->w && screen->h == back_->h;
        // The window is updated only if the copy worked, and a failure of either is logged.
        if ((same ? SDL_BlitSurface(back_, nullptr, screen, nullptr)
                  : SDL_BlitScaled(back_, nullptr, screen, nullptr)) != 0 ||
            SDL_UpdateWindowSurface(window_) != 0) {
            Log(std::string("render: cannot show the frame: ") + SDL_GetError());
        }
        return;
    }
    if (frame_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // With no rectangles given, the frame fills the window even if it was drawn at another
        // size.
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

// The software route asks the window, not back_, so a resize shows here before the next Draw has
// fitted the surface. With neither route open the size is 0 by 0.
Vector2 SdlWindowBackend::DrawableSize() const {
    int w = 0, h = 0;
    if (software_) {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    } else if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 SdlWindowBackend::Size() const {
    return DrawableSize();
}

int SdlWindowBackend::LoadImage(const std::filesystem::path& path) {
    const int id = canvas_ ? canvas_->LoadImage(path) : 0;
    // Only the software route rebuilds its canvas, so only there is the image's source noted.
    if (id != 0 && software_) images_[id] = ImageSource{path};
    return id;
}

int SdlWindowBackend::CreateImage(int width, int height, std::span<const std::uint8_t> rgba) {
    const int id = canvas_ ? canvas_->CreateImage(width, height, rgba) : 0;
    // The empty path marks an image made from pixels, which FitBackSurface has to read back from
    // the canvas.
    if (id != 0 && software_) images_[id] = ImageSource{};
    return id;
}

void SdlWindowBackend::DestroyImage(int texture) {
    if (canvas_) canvas_->DestroyImage(texture);
    images_.erase(texture);
}

Vector2 SdlWindowBackend::MeasureText(std::string_view text, float sizePx, bool bold) {
    return canvas_ ? canvas_->MeasureText(text, sizePx, bold) : Vector2{};
}

bool SdlWindowBackend::SavePng(const std::filesystem::path& path) {
    if (!canvas_) return false;
    if (software_) {
        SDL_RenderFlush(renderer_);
        return WriteSurfacePng(*back_, path);
    }
    // Must come before the size is asked for: while a target is set, SDL reports the target's
    // size, and the pixels are read from it too.
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool saved =
        shot &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        WriteSurfacePng(*shot, path);
    if (!shot) Log("render: cannot write " + path.string() + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
    return saved;
}
void SdlWindowBackend::PollEvents(Input& input) {
    if (!canvas_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // After either reset the frame texture's content is lost, so it is dropped and the next
        // Draw makes a new one.
        if ((event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) && frame_) {
            SDL_DestroyTexture(frame_);
            frame_ = nullptr;
        }
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) redraw_ = true;
        // After these the window may show stale or missing content, so a new frame is requested
        // even if the scene has not changed.
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
             event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED))
            redraw_ = true;
        // Read per event: a resize changes both sizes while events are pumped.
        const Vector2 pixels = Size();
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window_, &windowW, &windowH);
        // A window 800 coordinates wide with 1600 pixels gives 2; a side of zero gives 1 instead
        // of a division by zero.
        const Vector2 scale{windowW > 0 ? pixels.x / static_cast<float>(windowW) : 1.f,
                            windowH > 0 ? pixels.y / static_cast<float>(windowH) : 1.f};
        events_.Feed(event, scale, pixels, input);
    }
}

// Returns the seconds really spent waiting, which are fewer when an event arrives early.
double SdlWindowBackend::WaitEvents(double seconds) {
    if (!canvas_ || seconds <= 0) return 0;
    constexpr double kLongest = 3600;
    // Rounded up: a wait that ends just before the timer it waits for would only wait again.
    const int ms = static_cast<int>(std::ceil(std::min(seconds, kLongest) * 1000));
    if (ms <= 0) return 0;
    const Uint64 start = SDL_GetTicks64();
    // The null pointer leaves the event in the queue for PollEvents.
    SDL_WaitEventTimeout(nullptr, ms);
    return static_cast<double>(SDL_GetTicks64() - start) / 1000.0;
}

// Reading clears the request, so each one is reported once.
bool SdlWindowBackend::TakeRedrawRequest() {
    return std::exchange(redraw_, false);
}

// Queues a made-up left button or motion event that PollEvents later handles like a real one.
// False means there is no canvas or the event was not queued.
bool SdlWindowBackend::InjectPointer(PointerEvent kind, Vector2 pixel) {
    if (!canvas_) return false;
    // Back from drawable pixels to window coordinates, which is what a real mouse reports.
    const Vector2 pixels = Size();
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const float sx = pixels.x > 0 ? static_cast<float>(windowW) / pixels.x : 1.f;
    const float sy = pixels.y > 0 ? static_cast<float>(windowH) / pixels.y : 1.f;
    // Adding a half rounds to the nearest coordinate: at two pixels per coordinate, pixel 301
    // becomes 151.
    const int x = static_cast<int>(pixel.x * sx + 0.5f), y = static_cast<int>(pixel.y * sy + 0.5f);
    SDL_Event event{};
    if (kind == PointerEvent::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(window_);
        event.motion.which = 0;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.type = kind == PointerEvent::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(window_);
        // Any id but SDL's touch mouse will do; FeedMouse drops events carrying that one.
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = kind == PointerEvent::Down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    // SDL_PushEvent runs the event filter before it returns, so the flag is up just long enough
    // for this event to pass.
    injecting_ = true;
    const bool queued = SDL_PushEvent(&event) == 1;
    injecting_ = false;
    return queued;
}

void SdlWindowBackend::OnlyInjectedPointer(bool only) {
    // A second call with true would save our own filter as the earlier one, and it would then call
    // itself without end.
    if (only == onlyInjected_ || !videoReady_) return;
    onlyInjected_ = only;
    if (only) {
        SDL_GetEventFilter(&filterBefore_, &filterBeforeData_);
        SDL_SetEventFilter(&KeepOutRealPointer, this);
    } else {
        SDL_SetEventFilter(filterBefore_, filterBeforeData_);
        filterBefore_ = nullptr;
        filterBeforeData_ = nullptr;
    }
}

// Runs before an event enters the queue; returning 0 drops it, so PollEvents never sees it. Events
// not held back here still go to the filter that was set before, if there was one.
int SDLCALL SdlWindowBackend::KeepOutRealPointer(void* backend, SDL_Event* event) {
    auto* self = static_cast<SdlWindowBackend*>(backend);
    switch (event->type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // The flag is read atomically because SDL may call the filter from another thread.
            if (!self->injecting_.load()) return 0;
            break;
        default:
            break;
    }
    return self->filterBefore_ ? self->filterBefore_(self->filterBeforeData_, event) : 1;
}

}  // namespace engine
