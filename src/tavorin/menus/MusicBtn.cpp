/*
 * Sets the object once, at start: a stored music value of 0 or less, or none at all, counts as
 * off.
 */
#include "tavorin/menus/MusicBtn.h"

#include "engine/Engine.h"
#include "tavorin/common/TavorinPrefKeys.h"

namespace Tavorin::Scripts::Menus {

void MusicBtn::Start() {
    if (engine::GameObject* o = musicCloseBtn.get())
        o->SetActive(engine().prefs().GetInt(PrefKeys::Music, 0) <= 0);
}

}  // namespace Tavorin::Scripts::Menus
