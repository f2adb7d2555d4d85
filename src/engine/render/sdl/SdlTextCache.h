#pragma once
#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text rendered once into white textures (tinted when drawn, so colour is not part of the key),
// kept in a least-recently-used cache of a few hundred lines.
class SdlTextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    explicit SdlTextCache(SDL_Renderer* renderer, std::size_t capacity = 300);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // A null texture when the text is empty or no font could be opened. outline > 0 gives the glyphs'
    // outline of that pixel width instead (outline pixels larger on every side).
    // The texture stays valid at least until the next three Get calls.
    [[nodiscard]] Line Get(std::string_view text, int sizePx, bool bold, int outline);
    [[nodiscard]] Vector2 Measure(std::string_view text, int sizePx, bool bold);
    [[nodiscard]] std::size_t size() const { return lines_.size(); }

private:
    struct Entry {
        std::string key;
        Line line;
    };

    // The main font, or with `fallback` the one for characters the main font lacks (null when
    // that font is not installed).
    [[nodiscard]] TTF_Font* Font(int sizePx, bool bold, int outline, bool fallback = false);
    [[nodiscard]] Line Render(std::string_view text, int sizePx, bool bold, int outline);
    // The line as one surface, each run in the font that has its characters.
    [[nodiscard]] SDL_Surface* RenderRuns(TTF_Font* font, std::string_view text, int sizePx, bool bold,
                                          int outline);
    void CloseFonts();
    void Evict();

    SDL_Renderer* renderer_;
    std::size_t capacity_;
    std::list<Entry> lines_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::map<int, TTF_Font*> fonts_;
    bool missingLogged_ = false;
    bool fallbackMissingLogged_ = false;
};

}  // namespace engine
