#pragma once
#include <string>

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

    // Back to the values of a fresh process (test fixtures).
    static void ResetStatics();
};

}  // namespace Zestora::Scripts::Core
