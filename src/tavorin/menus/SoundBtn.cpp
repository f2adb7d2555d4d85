/*
 * Sets the object once, at start: a stored sound value of 0 or less, or none at all, counts as
 * off.
 */
#include "tavorin/menus/SoundBtn.h"

#include "engine/Engine.h"
#include "tavorin/common/TavorinPrefKeys.h"

namespace Tavorin::Scripts::Menus {

void SoundBtn::Start() {
    if (engine::GameObject* o = soundCloseBtn.get())
        o->SetActive(engine().prefs().GetInt(PrefKeys::Sound, 0) <= 0);
}

}  // namespace Tavorin::Scripts::Menus
