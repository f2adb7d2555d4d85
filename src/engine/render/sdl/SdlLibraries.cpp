#include "engine/render/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/log/Log.h"

namespace engine {

SdlLibraries::SdlLibraries() {
    fontsReady_ = TTF_Init() == 0;
    if (!fontsReady_) Log(std::string("render: font library failed: ") + TTF_GetError());
    // NOTE: IMG_Quit is never called: SDL_image does not count its users, and unloading under a
    // second back end would break it. The loaded codec stays until the process ends.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log(std::string("render: PNG support failed: ") + IMG_GetError());
}

SdlLibraries::~SdlLibraries() {
    if (fontsReady_) TTF_Quit();
}

}  // namespace engine
