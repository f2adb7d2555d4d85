/*
 * Reads the stored choice once, at start, where no stored value gives the first picture; later
 * changes come in through Show.
 */
#include "tavorin/menus/PlayerAvatar.h"

#include "engine/Engine.h"
#include "tavorin/common/TavorinPrefKeys.h"

namespace Tavorin::Scripts::Menus {

void PlayerAvatar::Start() {
    Show(engine().prefs().GetInt(PrefKeys::HeadImg, 0) == 0);
}

void PlayerAvatar::Show(bool first) {
    if (engine::GameObject* o = nvImage.get()) o->SetActive(first);
    if (engine::GameObject* o = nanImage.get()) o->SetActive(!first);
}

}  // namespace Tavorin::Scripts::Menus
