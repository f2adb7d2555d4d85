// PNG files as the screenshots write them and the tests read them back.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <vector>

#include "engine/prefs/TempDir.h"
#include "engine/render/PixelImage.h"

namespace engine {
namespace {

// A small picture with every kind of pixel: opaque, see-through, half see-through, extremes.
std::vector<std::uint8_t> Picture(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The factors give neighbouring bytes and neighbouring pixels different values, so swapped
    // channels or shifted rows show up: byte 5 is (185 + 11) % 256 = 196.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>((i * 37 + i / 4 * 11) % 256);
    // Bytes 3 and 7 are the alphas of the first two pixels, set to fully clear and fully opaque.
    // The picture therefore needs at least two pixels.
    rgba[3] = 0;
    rgba[7] = 255;
    return rgba;
}

TEST(PngFile, APictureComesBackPixelForPixelInEitherByteOrder) {
    prefs_test::TempDir dir;
    constexpr int kWidth = 7, kHeight = 5;
    const std::vector<std::uint8_t> rgba = Picture(kWidth, kHeight);
    // The same picture as b, g, r, a bytes, with rows padded as a surface pads them.
    constexpr int kPitch = kWidth * 4 + 4;
    // Each row is 32 bytes with only 28 in use. The 0xee filler would appear in the result if the
    // writer ignored the row length.
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(kPitch) * kHeight, 0xee);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* from = &rgba[static_cast<std::size_t>((y * kWidth + x) * 4)];
            std::uint8_t* to = &bgra[static_cast<std::size_t>(y * kPitch + x * 4)];
            to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = from[3];
        }
    struct Case {
        const char* name;
        const std::uint8_t* pixels;
        int rowBytes;
        PixelOrder order;
    };
    for (const Case& c : {Case{"rgba", rgba.data(), kWidth * 4, PixelOrder::Rgba},
                          Case{"bgra", bgra.data(), kPitch, PixelOrder::Bgra}}) {
        const auto file = dir / (std::string(c.name) + ".png");
        ASSERT_TRUE(WritePngFile(file, kWidth, kHeight, c.pixels, c.rowBytes, c.order)) << c.name;
        const std::optional<PixelImage> read = ReadImageFile(file);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->width, kWidth);
        EXPECT_EQ(read->height, kHeight);
        // Both files are compared with the same r, g, b, a bytes: the order given when writing
        // must not show after reading. The clear first pixel must also keep its colour.
        EXPECT_EQ(read->rgba, rgba) << c.name;
    }
}

TEST(PngFile, AFileThatIsNoPictureOrCannotBeWrittenFailsWithoutACrash) {
    prefs_test::TempDir dir;
    EXPECT_FALSE(ReadImageFile(dir / "missing.png"));
    std::ofstream(dir / "text.png") << "not a picture";
    EXPECT_FALSE(ReadImageFile(dir / "text.png"));
    std::ofstream(dir / "cut.png", std::ios::binary) << "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
    EXPECT_FALSE(ReadImageFile(dir / "cut.png"));
    const std::array<std::uint8_t, 4> pixel{1, 2, 3, 4};
    // The writer has to report failure when the parent folder does not exist, not create it.
    EXPECT_FALSE(WritePngFile(dir / "no-such-folder" / "a.png", 1, 1, pixel.data(), 4, PixelOrder::Rgba));
    // The folder exists here, so it is the zero size that must be refused.
    EXPECT_FALSE(WritePngFile(dir / "empty.png", 0, 0, pixel.data(), 4, PixelOrder::Rgba));
}

}  // namespace
}  // namespace engine
