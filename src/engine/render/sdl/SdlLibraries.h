#pragma once

namespace engine {

// Keeps SDL_ttf (reference-counted by the library itself) initialised while it lives.
class SdlLibraries {
public:
    SdlLibraries();
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    [[nodiscard]] bool fontsReady() const { return fontsReady_; }

private:
    bool fontsReady_ = false;
};

}  // namespace engine
