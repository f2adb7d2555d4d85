#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"

namespace engine {

class Input;

// Where a DrawList becomes pixels. Texture ids are per back end; 0 means none (a failed load).
class RenderBackend {
public:
    RenderBackend() = default;
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    virtual void Draw(const DrawList& list, const Camera2D& camera, Color clear) = 0;
    virtual void Present() = 0;
    // Drawable size in pixels; a camera's viewportSize should match it.
    [[nodiscard]] virtual Vector2 Size() const = 0;
    [[nodiscard]] virtual int LoadImage(const std::filesystem::path& path) = 0;
    // rgba: width * height * 4 bytes, rows top to bottom, not premultiplied.
    [[nodiscard]] virtual int CreateImage(int width, int height, std::span<const std::uint8_t> rgba) = 0;
    virtual void DestroyImage(int texture) = 0;
    // Pixel size of one line of text.
    [[nodiscard]] virtual Vector2 MeasureText(std::string_view text, float sizePx, bool bold) = 0;
    // Writes what the last Draw produced.
    [[nodiscard]] virtual bool SavePng(const std::filesystem::path& path) = 0;
    // Feeds pending window events into input; a back end without a window has none.
    virtual void PollEvents(Input& input) { (void)input; }
    // Blocks until a window event is pending or `seconds` have passed, without taking the event,
    // and returns the seconds it waited; a back end without a window returns 0 at once.
    virtual double WaitEvents(double seconds) {
        (void)seconds;
        return 0;
    }
    // True once after something outside the game spoiled the picture (the window was uncovered,
    // resized, or its render targets were lost), so the next frame must be drawn.
    [[nodiscard]] virtual bool TakeRedrawRequest() { return false; }
    // Queues a left-button mouse event at a drawable pixel as if the player made it, so it travels
    // the whole event path of PollEvents. False for a back end without a window.
    enum class PointerEvent : std::int32_t { Down = 0, Move = 1, Up = 2 };
    virtual bool InjectPointer(PointerEvent kind, Vector2 pixel) {
        (void)kind;
        (void)pixel;
        return false;
    }
    // While on, the window ignores its own mouse and touches and only InjectPointer moves the
    // pointer: a scripted hand that no real pointer may spoil. Off by default.
    virtual void OnlyInjectedPointer(bool only) { (void)only; }
};

// Draws into memory; needs no display.
[[nodiscard]] std::unique_ptr<RenderBackend> MakeOffscreenBackend(int width, int height);
// How a window turns frames into pixels. Gpu: SDL's accelerated renderer, whatever sits under it.
// Software: our own canvas in memory, copied into the window's surface. Auto: the GPU only when it
// is real hardware, since a GL emulated on the CPU costs far more memory and time than our canvas.
enum class WindowRenderer : std::int32_t { Auto = 0, Gpu = 1, Software = 2 };
// "auto", "gpu" or "software"; nothing for any other word.
[[nodiscard]] std::optional<WindowRenderer> ParseWindowRenderer(std::string_view name);
[[nodiscard]] std::string_view WindowRendererName(WindowRenderer renderer);

// A resizable window of the given logical size; null (and a log line) when no display can be opened.
[[nodiscard]] std::unique_ptr<RenderBackend> MakeWindowBackend(
    std::string_view title, int width = 540, int height = 960,
    WindowRenderer renderer = WindowRenderer::Auto);

}  // namespace engine
