#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/prefs/TempDir.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"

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

TEST(SdlWindowBackend, OpensAWindowDrawsAndReadsTheFrameBack) {
    if (!std::getenv("DISPLAY")) {
        if (std::getenv(kUnderXvfb)) FAIL() << "xvfb-run gave no DISPLAY";
        if (!HaveXvfbRun()) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        EXPECT_EQ(RerunUnderXvfb("SdlWindowBackend.OpensAWindowDrawsAndReadsTheFrameBack"), 0);
        return;
    }
    auto window = MakeWindowBackend("Tavorin window test", 270, 480);
    ASSERT_NE(window, nullptr);
    const Vector2 size = window->Size();
    ASSERT_GE(size.x, 270);
    ASSERT_GE(size.y, 480);
    EXPECT_NEAR(size.y / size.x, 480.f / 270.f, 0.02f) << "portrait, whatever the pixel density";

    DrawList list;
    list.settings({DrawSpace::Screen});
    list.FillRect(size / 2, size / 2, Color::Rgb(0xff8800));
    list.Text("window", {size.x / 2, size.y / 8}, 24, Color::White());
    window->Draw(list, {{0, 0}, 5, size}, Color::Rgb(0x102030));
    window->Present();
    Input input;
    window->PollEvents(input);

    prefs_test::TempDir dir;
    ASSERT_TRUE(window->SavePng(dir / "window.png"));
    const auto image = ReadImageFile(dir / "window.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(image->width / 2, image->height / 2), (Color8{0xff, 0x88, 0x00, 255}));
    EXPECT_EQ(image->At(2, image->height - 3), (Color8{0x10, 0x20, 0x30, 255}));
}

}  // namespace
}  // namespace engine
