#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/TempDir.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/sdl/GlRendererCheck.h"

namespace engine {
namespace {

constexpr const char* kUnderXvfb = "TAVORIN_TEST_UNDER_XVFB";

bool HaveXvfbRun() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// Without a display the test runs itself again under a throwaway X server.
int RerunUnderXvfb(const std::string& filter) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = std::string(kUnderXvfb) + "=1 xvfb-run -a -s '-screen 0 1024x1024x24' '" +
                                self + "' --gtest_filter=" + filter + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CurrentTestName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "." + test->name();
}

// Runs the rest of the test here on a display, or the whole test again under Xvfb.
#define ON_A_DISPLAY_ONLY()                                                \
    do {                                                                   \
        if (std::getenv("DISPLAY")) break;                                 \
        if (std::getenv(kUnderXvfb)) FAIL() << "xvfb-run gave no DISPLAY"; \
        if (!HaveXvfbRun()) GTEST_SKIP() << "no DISPLAY and no xvfb-run";  \
        EXPECT_EQ(RerunUnderXvfb(CurrentTestName()), 0);                   \
        return;                                                            \
    } while (false)

PixelImage SaveAndRead(RenderBackend& backend, const prefs_test::TempDir& dir, const std::string& name) {
    EXPECT_TRUE(backend.SavePng(dir / name));
    return ReadImageFile(dir / name).value_or(PixelImage{});
}

DrawList Picture(Vector2 size) {
    DrawList list;
    list.settings({DrawSpace::Screen});
    list.FillRect(size / 2, size / 2, Color::Rgb(0xff8800));
    list.Text("window", {size.x / 2, size.y / 8}, 24, Color::White());
    return list;
}

class SdlWindowBackendTest : public ::testing::TestWithParam<WindowRenderer> {};

TEST_P(SdlWindowBackendTest, OpensAWindowDrawsAndReadsTheFrameBack) {
    ON_A_DISPLAY_ONLY();
    LogCapture log;
    auto window = MakeWindowBackend("Tavorin window test", 270, 480, GetParam());
    ASSERT_NE(window, nullptr);
    if (GetParam() == WindowRenderer::Software) {
        EXPECT_TRUE(log.Contains("software (our canvas)"));
    }
    const Vector2 size = window->Size();
    ASSERT_GE(size.x, 270);
    ASSERT_GE(size.y, 480);
    EXPECT_NEAR(size.y / size.x, 480.f / 270.f, 0.02f) << "portrait, whatever the pixel density";

    window->Draw(Picture(size), {{0, 0}, 5, size}, Color::Rgb(0x102030));
    window->Present();
    Input input;
    window->PollEvents(input);

    prefs_test::TempDir dir;
    const PixelImage image = SaveAndRead(*window, dir, "window.png");
    ASSERT_GT(image.width, 0);
    EXPECT_EQ(image.At(image.width / 2, image.height / 2), (Color8{0xff, 0x88, 0x00, 255}));
    EXPECT_EQ(image.At(2, image.height - 3), (Color8{0x10, 0x20, 0x30, 255}));
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlWindowBackendTest,
                         ::testing::Values(WindowRenderer::Auto, WindowRenderer::Gpu,
                                           WindowRenderer::Software),
                         [](const auto& info) { return std::string(WindowRendererName(info.param)); });

TEST(SdlSoftwareWindow, DrawsTheSamePixelsAsTheOffscreenBackEnd) {
    ON_A_DISPLAY_ONLY();
    auto window = MakeWindowBackend("Tavorin window test", 270, 480, WindowRenderer::Software);
    ASSERT_NE(window, nullptr);
    const Vector2 size = window->Size();
    auto offscreen = MakeOffscreenBackend(static_cast<int>(size.x), static_cast<int>(size.y));
    ASSERT_NE(offscreen, nullptr);
    DrawList list = Picture(size);
    list.FillCircle(size / 3, size.x / 5, Color::Rgb(0x3080ff, 0.6f));
    window->Draw(list, {{0, 0}, 5, size}, Color::Rgb(0x102030));
    offscreen->Draw(list, {{0, 0}, 5, size}, Color::Rgb(0x102030));
    window->Present();
    prefs_test::TempDir dir;
    const PixelImage a = SaveAndRead(*window, dir, "window.png");
    const PixelImage b = SaveAndRead(*offscreen, dir, "offscreen.png");
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_TRUE(a.rgba == b.rgba) << "the window's canvas differs from the offscreen one";
}

// A new size brings a new canvas; the images the game holds must keep their ids and pixels.
TEST(SdlSoftwareWindow, KeepsImagesAcrossAResize) {
    ON_A_DISPLAY_ONLY();
    auto window = MakeWindowBackend("Tavorin window test", 270, 480, WindowRenderer::Software);
    ASSERT_NE(window, nullptr);
    const std::vector<std::uint8_t> green(4 * 4 * 4, 0), red = [] {
        std::vector<std::uint8_t> pixels(4 * 4 * 4, 0);
        for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 3] = 255;
        return pixels;
    }();
    const int gone = window->CreateImage(4, 4, green);
    const int kept = window->CreateImage(4, 4, red);
    ASSERT_NE(kept, 0);
    window->DestroyImage(gone);

    SDL_Window* sdlWindow = nullptr;
    for (Uint32 id = 1; id < 16 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_NE(sdlWindow, nullptr);
    SDL_SetWindowSize(sdlWindow, 300, 400);
    Input input;
    // The X server answers a resize with an event; a bounded number of short waits for it.
    for (int i = 0; i < 100 && window->Size().x == 270 * (window->Size().y / 480); ++i) {
        window->WaitEvents(0.02);
        window->PollEvents(input);
    }
    const Vector2 size = window->Size();
    ASSERT_NEAR(size.y / size.x, 400.f / 300.f, 0.02f) << "the window did not change size";

    DrawList list;
    list.settings({DrawSpace::Screen});
    list.Image(kept, size / 2, {40, 40});
    LogCapture log;
    window->Draw(list, {{0, 0}, 5, size}, Color::Rgb(0x102030));
    window->Present();
    EXPECT_FALSE(log.Contains("came back as")) << "the image ids moved";
    prefs_test::TempDir dir;
    const PixelImage image = SaveAndRead(*window, dir, "resized.png");
    EXPECT_EQ(image.width, static_cast<int>(size.x));
    EXPECT_EQ(image.height, static_cast<int>(size.y));
    EXPECT_EQ(image.At(image.width / 2, image.height / 2), (Color8{0xff, 0, 0, 255}));
    EXPECT_EQ(image.At(2, 2), (Color8{0x10, 0x20, 0x30, 255}));
}

TEST(GlRendererCheck, KnowsTheNamesOfCpuDrivers) {
    struct Case {
        const char* name;
        bool software;
    };
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
          Case{"Software Rasterizer", true}, Case{"Mesa DRI swrast", true}, Case{"Google SwiftShader", true},
          Case{"AMD Radeon RX 6600 (radeonsi, navi23)", false},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"", false}})
        EXPECT_EQ(IsSoftwareGl(c.name), c.software) << c.name;
}

TEST(WindowRendererName, ReadsBackWhatItWrites) {
    for (WindowRenderer r : {WindowRenderer::Auto, WindowRenderer::Gpu, WindowRenderer::Software})
        EXPECT_EQ(ParseWindowRenderer(WindowRendererName(r)), r);
    EXPECT_FALSE(ParseWindowRenderer("vulkan"));
    EXPECT_FALSE(ParseWindowRenderer(""));
}

}  // namespace
}  // namespace engine
