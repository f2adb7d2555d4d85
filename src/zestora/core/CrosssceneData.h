#pragma once
#include <string>

#include "engine/core/RunStatics.h"

namespace Zestora::Scripts::Core {

// Values that outlive scene loads for the whole process.
struct CrosssceneData {
    // Levels started since the process began.
    static inline int passLevelCounter = 0;
    // The last level played was won.
    static inline bool win = false;
    // The next level's start menu is due to open by itself on the map.
    static inline bool openNextLevel = false;
    // Number of level definitions; 0 until the wallet has counted them.
    static inline int totalLevels = 0;
    static inline std::string selectedLanguage;

private:
    static inline const engine::RunStatics::Hook statics_{
        "CrosssceneData", passLevelCounter, win, openNextLevel, totalLevels, selectedLanguage};
};

}  // namespace Zestora::Scripts::Core
