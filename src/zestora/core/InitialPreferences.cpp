#include "zestora/core/InitialPreferences.h"

#include "engine/Engine.h"

namespace Zestora::Scripts::Core {

void InitialPreferences::Awake() {
    engine::Prefs& prefs = engine().prefs();
    bool changed = false;
    for (const char* key : {"music_on", "sound_on"}) {
        if (prefs.HasKey(key)) continue;
        prefs.SetInt(key, 1);
        changed = true;
    }
    if (changed) prefs.Save();
}

}  // namespace Zestora::Scripts::Core
