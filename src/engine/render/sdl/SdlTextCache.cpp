#include "engine/render/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr std::size_t kMaxFonts = 48;
constexpr int kMaxSizePx = 1024;

[[nodiscard]] std::string KeyOf(std::string_view text, int sizePx, bool bold, int outline) {
    std::string key(text);
    key += '\x1f';
    key += std::to_string(sizePx * 2 + (bold ? 1 : 0));
    key += '/';
    key += std::to_string(outline);
    return key;
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::size_t capacity)
    : renderer_(renderer), capacity_(std::max<std::size_t>(capacity, 4)) {}

SdlTextCache::~SdlTextCache() {
    for (auto& e : lines_) SDL_DestroyTexture(e.line.texture);
    CloseFonts();
}

void SdlTextCache::CloseFonts() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
}

TTF_Font* SdlTextCache::Font(int sizePx, bool bold, int outline) {
    sizePx = std::clamp(sizePx, 1, kMaxSizePx);
    const int key = (sizePx * 64 + std::clamp(outline, 0, 31)) * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Sizes vary with zoom; rather than track use, start over when too many are open.
    if (fonts_.size() >= kMaxFonts) CloseFonts();
    const char* path = bold && std::filesystem::exists(kBoldFont) ? kBoldFont : kRegularFont;
    TTF_Font* font = TTF_OpenFont(path, sizePx);
    if (!font) {
        if (!missingLogged_) Log(std::string("render: cannot open font ") + path + ": " + TTF_GetError());
        missingLogged_ = true;
        fonts_[key] = nullptr;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = font;
    return font;
}

SdlTextCache::Line SdlTextCache::Render(std::string_view text, int sizePx, bool bold, int outline) {
    TTF_Font* font = Font(sizePx, bold, outline);
    if (!font) return {};
    const std::string copy(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, copy.c_str(), SDL_Color{255, 255, 255, 255});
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
        lines_.splice(lines_.begin(), lines_, it->second);
        return it->second->line;
    }
    Line line = Render(text, sizePx, bold, outline);
    if (!line.texture) return {};
    Evict();
    lines_.push_front({key, line});
    index_.emplace(std::move(key), lines_.begin());
    return line;
}

void SdlTextCache::Evict() {
    while (lines_.size() >= capacity_) {
        SDL_DestroyTexture(lines_.back().line.texture);
        index_.erase(lines_.back().key);
        lines_.pop_back();
    }
}

Vector2 SdlTextCache::Measure(std::string_view text, int sizePx, bool bold) {
    TTF_Font* font = Font(sizePx, bold, 0);
    const std::string copy(text);
    int w = 0, h = 0;
    if (font && TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0) return {static_cast<float>(w), static_cast<float>(h)};
    // Without a font, a rough guess keeps layouts sane.
    return {0.55f * static_cast<float>(sizePx * static_cast<int>(copy.size())), static_cast<float>(sizePx)};
}

}  // namespace engine
