/*
 * Cuts a UTF-8 line by the font that can draw it, one character at a time, copying the bytes
 * unchanged so that the joined runs equal the input.
 */
#include "engine/render/sdl/FontRuns.h"

namespace engine {
namespace {

// The code point starting at `at` and its length in bytes; a broken sequence reads as one byte
// that any font may draw.
char32_t Decode(std::string_view s, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 gives 0.
    length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || at + length > s.size()) {
        length = 1;
        return U' ';
    }
    if (length == 1) return lead;
    // For 0xC3 0xA9 the mask 0x1f leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) {
            length = 1;
            return U' ';
        }
        cp = (cp << 6) | (byte(at + i) & 0x3f);
    }
    return cp;
}

}  // namespace

std::vector<FontRun> SplitByFont(std::string_view utf8, const std::function<bool(char32_t)>& mainHas) {
    std::vector<FontRun> runs;
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = 1;
        const char32_t cp = Decode(utf8, at, length);
        const bool neutral = cp == U' ';
        const bool fallback = !neutral && !mainHas(cp);
        // A leading space opens a main-font run.
        if (runs.empty() || (!neutral && runs.back().fallback != fallback)) runs.push_back({"", fallback});
        runs.back().text.append(utf8.substr(at, length));
        at += length;
    }
    return runs;
}

}  // namespace engine
