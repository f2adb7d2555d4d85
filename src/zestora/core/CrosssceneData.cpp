#include "zestora/core/CrosssceneData.h"

namespace Zestora::Scripts::Core {

void CrosssceneData::ResetStatics() {
    passLevelCounter = 0;
    win = false;
    openNextLevel = false;
    totalLevels = 0;
    selectedLanguage.clear();
}

}  // namespace Zestora::Scripts::Core
