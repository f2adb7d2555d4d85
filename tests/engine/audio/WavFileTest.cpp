/*
 * Writes a four-sample stereo clip to the temporary directory, reads the whole file back as bytes
 * and compares header fields and samples with literal numbers. The failure test relies on a
 * missing directory and on LogCapture, which must exist before Write is called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Walks from the highest byte down, so each shift makes room for the next lower one: bytes 02 00
// give 0, then 2. The caller keeps at + bytes within b.
[[nodiscard]] std::uint32_t ReadLe(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<std::size_t>(i)];
    return value;
}

TEST(WavFile, WritesPcmHeaderAndSamples) {
    const auto path = std::filesystem::temp_directory_path() / "tavorin_wavfile_test.wav";
    ASSERT_TRUE(WavFile::Write(path, AudioClip("x", 2, {1.f, -1.f, 0.5f, 2.f})));
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    ASSERT_EQ(b.size(), 44u + 8u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(ReadLe(b, 4, 4), 36u + 8u);
    EXPECT_EQ(ReadLe(b, 22, 2), 2u);
    EXPECT_EQ(ReadLe(b, 24, 4), 44100u);
    EXPECT_EQ(ReadLe(b, 40, 4), 8u);
    // 2.f is clamped to 32767, -1.f becomes -32767, read here unsigned as 0x8001, and 0.5f is
    // rounded up from 16383.5.
    const std::uint32_t expected[] = {32767, 0x8001, 16384, 32767};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(ReadLe(b, 44 + 2 * i, 2), expected[i]) << i;
}

TEST(WavFile, ReportsAnUnwritablePath) {
    LogCapture log;
    EXPECT_FALSE(WavFile::Write("/nonexistent-dir/x.wav", AudioClip("x", 1, {0.f})));
    EXPECT_TRUE(log.Contains("Audio: cannot write /nonexistent-dir/x.wav"));
}

}  // namespace
}  // namespace engine
