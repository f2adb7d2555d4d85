/*
 * Forwards the call to the engine's application object and does nothing else first.
 */
#include "tavorin/menus/QuitBtn.h"

#include "engine/Engine.h"

namespace Tavorin::Scripts::Menus {

void QuitBtn::Quit() {
    engine().app().Quit();
}

}  // namespace Tavorin::Scripts::Menus
