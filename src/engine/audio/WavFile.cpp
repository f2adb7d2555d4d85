/*
 * Builds the complete WAV image in memory, a 44-byte header followed by 16-bit samples, and writes
 * it in one call. All numbers go through a byte-wise little-endian writer, so the result does not
 * depend on the host's byte order.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Lowest byte first: 44100 (0xAC44) in four bytes becomes 44 AC 00 00.
void PutLe(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

// Copies exactly four characters, so the tag must have at least that many.
void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WavFile::Write(const std::filesystem::path& path, std::span<const float> samples, int channels) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(AudioClip::kSampleRate);
    const auto ch = static_cast<std::uint32_t>(channels == 2 ? 2 : 1);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Size of everything after this field: 100 samples give 36 + 200 = 236.
    PutLe(bytes, 36 + dataBytes, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLe(bytes, 16, 4);
    PutLe(bytes, 1, 2);
    PutLe(bytes, ch, 2);
    PutLe(bytes, rate, 4);
    PutLe(bytes, rate * ch * 2, 4);
    PutLe(bytes, ch * 2, 2);
    PutLe(bytes, 16, 2);
    PutTag(bytes, "data");
    PutLe(bytes, dataBytes, 4);
    for (float s : samples) {
        // Clamping comes first so the result fits 16 bits; 0.5 becomes 16384 and -1 becomes
        // -32767.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        PutLe(bytes, static_cast<std::uint16_t>(value), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        Log("Audio: cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
