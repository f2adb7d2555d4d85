/*
 * Gives missing switches the value 1 and leaves a stored 0 alone, so a muted choice survives;
 * preferences are saved only after a change.
 */
#include "zestora/core/InitialPreferences.h"

#include "engine/Engine.h"
#include "zestora/core/PrefKeys.h"

namespace Zestora::Scripts::Core {

void InitialPreferences::Awake() {
    engine::Prefs& prefs = engine().prefs();
    bool changed = false;
    for (const char* key : {PrefKeys::MusicOn, PrefKeys::SoundOn}) {
        if (prefs.HasKey(key)) continue;
        prefs.SetInt(key, 1);
        changed = true;
    }
    if (changed) prefs.Save();
}

}  // namespace Zestora::Scripts::Core
