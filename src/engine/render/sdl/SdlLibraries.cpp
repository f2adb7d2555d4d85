/*
 * Starts SDL_ttf on construction and stops it on destruction only if the start worked, keeping the
 * calls paired.
 */
#include "engine/render/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/log/Log.h"

namespace engine {

SdlLibraries::SdlLibraries() {
    fontsReady_ = TTF_Init() == 0;
    if (!fontsReady_) Log(std::string("render: font library failed: ") + TTF_GetError());
}

SdlLibraries::~SdlLibraries() {
    if (fontsReady_) TTF_Quit();
}

}  // namespace engine
