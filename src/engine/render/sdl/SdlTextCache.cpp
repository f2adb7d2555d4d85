/*
 * Turns lines of text into white textures and keeps the recently used ones. Get looks the line up
 * by text, size, weight and outline, and on a miss has Render draw it, through RenderRuns, into a
 * surface that becomes a texture. Fonts are opened on demand and kept in a map of their own.
 * Measure uses the same fonts and the same split into runs, but makes no texture and does not
 * touch the line cache.
 */
#include "engine/render/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/render/sdl/FontRuns.h"

namespace engine {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Characters DejaVu lacks (CJK, full-width punctuation) come from this one, never as boxes.
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
constexpr std::size_t kMaxFonts = 48;
constexpr int kMaxSizePx = 1024;

// Size and weight share one number: "Hi" at 16 px bold with outline 2 gives "Hi", the separator,
// then "33/2".
[[nodiscard]] std::string KeyOf(std::string_view text, int sizePx, bool bold, int outline) {
    std::string key(text);
    key += '\x1f';
    key += std::to_string(sizePx * 2 + (bold ? 1 : 0));
    key += '/';
    key += std::to_string(outline);
    return key;
}

}  // namespace

// At least four lines, because a line just returned must outlive the next three Get calls: each
// miss moves it back one place, and only the fourth can evict it.
SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::size_t capacity)
    : renderer_(renderer), capacity_(std::max<std::size_t>(capacity, 4)) {}

// Must run while the renderer is alive, since the textures belong to it.
SdlTextCache::~SdlTextCache() {
    for (auto& e : lines_) SDL_DestroyTexture(e.line.texture);
    CloseFonts();
}

// Also forgets the fonts that failed to open, so they are tried again afterwards.
void SdlTextCache::CloseFonts() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
}

TTF_Font* SdlTextCache::Font(int sizePx, bool bold, int outline, bool fallback) {
    sizePx = std::clamp(sizePx, 1, kMaxSizePx);
    // Packs the choices into one integer without overlap: 20 px, outline 2, bold, main font is
    // ((20 * 64 + 2) * 2 + 1) * 2 = 5130.
    const int key =
        ((sizePx * 64 + std::clamp(outline, 0, 31)) * 2 + (bold ? 1 : 0)) * 2 + (fallback ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Sizes vary with zoom; rather than track use, start over when too many are open.
    if (fonts_.size() >= kMaxFonts) CloseFonts();
    const char* path = fallback                                     ? kFallbackFont
                       : bold && std::filesystem::exists(kBoldFont) ? kBoldFont
                                                                    : kRegularFont;
    TTF_Font* font = TTF_OpenFont(path, sizePx);
    if (!font) {
        bool& logged = fallback ? fallbackMissingLogged_ : missingLogged_;
        if (!logged) Log(std::string("render: cannot open font ") + path + ": " + TTF_GetError());
        logged = true;
        // The failure is remembered too, so a missing file is not opened again for each line of
        // text.
        fonts_[key] = nullptr;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    // The fallback has a single file for both weights, so SDL_ttf thickens its glyphs for bold.
    if (fallback && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_[key] = font;
    return font;
}

// The caller owns the returned surface, which is null when nothing could be drawn.
SDL_Surface* SdlTextCache::RenderRuns(TTF_Font* font, std::string_view text, int sizePx, bool bold,
                                      int outline) {
    const std::vector<FontRun> runs = SplitByFont(
        text, [font](char32_t cp) { return TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0; });
    const SDL_Color white{255, 255, 255, 255};
    TTF_Font* other = runs.size() > 1 || (runs.size() == 1 && runs[0].fallback)
                          ? Font(sizePx, bold, outline, true)
                          : nullptr;
    if (!other) return TTF_RenderUTF8_Blended(font, std::string(text).c_str(), white);
    // Runs side by side on one baseline: each font's ascent below the taller one's top.
    const int ascent = std::max(TTF_FontAscent(font), TTF_FontAscent(other));
    std::vector<std::pair<SDL_Surface*, int>> parts;
    int width = 0, height = 0;
    for (const FontRun& run : runs) {
        TTF_Font* f = run.fallback ? other : font;
        SDL_Surface* part = TTF_RenderUTF8_Blended(f, run.text.c_str(), white);
        if (!part) continue;
        // With ascents of 15 and 18, the first font's runs start 3 pixels down and the second's at
        // 0, so the baselines meet.
        const int top = ascent - TTF_FontAscent(f);
        parts.emplace_back(part, top);
        width += part->w;
        height = std::max(height, top + part->h);
    }
    SDL_Surface* line =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    int x = 0;
    // Runs to the end even without a target surface, because each part must be freed.
    for (auto& [part, top] : parts) {
        if (line) {
            // Copies the alpha as it is; blending onto the transparent surface would darken the
            // glyphs' soft edges.
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            SDL_Rect to{x, top, part->w, part->h};
            SDL_BlitSurface(part, nullptr, line, &to);
        }
        x += part->w;
        SDL_FreeSurface(part);
    }
    return line;
}

SdlTextCache::Line SdlTextCache::Render(std::string_view text, int sizePx, bool bold, int outline) {
    TTF_Font* font = Font(sizePx, bold, outline);
    if (!font) return {};
    SDL_Surface* surface = RenderRuns(font, text, sizePx, bold, outline);
    if (!surface) return {};
    Line line{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    return line;
}

SdlTextCache::Line SdlTextCache::Get(std::string_view text, int sizePx, bool bold, int outline) {
    if (text.empty() || sizePx < 1) return {};
    std::string key = KeyOf(text, sizePx, bold, outline);
    if (auto it = index_.find(key); it != index_.end()) {
        // Moving the node within the list keeps the iterators in index_ valid.
        lines_.splice(lines_.begin(), lines_, it->second);
        return it->second->line;
    }
    Line line = Render(text, sizePx, bold, outline);
    // Failures are not cached, so the next call for this line tries again.
    if (!line.texture) return {};
    // Makes room before the insert, so the list never grows past its capacity.
    Evict();
    lines_.push_front({key, line});
    index_.emplace(std::move(key), lines_.begin());
    return line;
}

void SdlTextCache::Evict() {
    while (lines_.size() >= capacity_) {
        SDL_DestroyTexture(lines_.back().line.texture);
        // Has to come before pop_back, because the key lives in the entry being removed.
        index_.erase(lines_.back().key);
        lines_.pop_back();
    }
}

Vector2 SdlTextCache::Measure(std::string_view text, int sizePx, bool bold) {
    TTF_Font* font = Font(sizePx, bold, 0);
    const std::string copy(text);
    int w = 0, h = 0;
    const std::vector<FontRun> runs =
        font ? SplitByFont(
                   copy,
                   [font](char32_t cp) { return TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0; })
             : std::vector<FontRun>{};
    if (runs.size() > 1 || (runs.size() == 1 && runs[0].fallback)) {
        TTF_Font* other = Font(sizePx, bold, 0, true);
        float width = 0, height = 0;
        for (const FontRun& run : runs) {
            TTF_Font* f = run.fallback && other ? other : font;
            // A run that cannot be measured adds nothing to the size.
            if (TTF_SizeUTF8(f, run.text.c_str(), &w, &h) != 0) continue;
            width += static_cast<float>(w);
            height = std::max(height, static_cast<float>(h));
        }
        return {width, height};
    }
    // If this fails, the guess below counts bytes, not characters: 10 bytes at 16 px give 88 by
    // 16.
    if (font && TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0)
        return {static_cast<float>(w), static_cast<float>(h)};
    // Without a font, a rough guess keeps layouts sane.
    return {0.55f * static_cast<float>(sizePx * static_cast<int>(copy.size())), static_cast<float>(sizePx)};
}

}  // namespace engine
