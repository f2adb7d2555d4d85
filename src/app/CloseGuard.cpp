/*
 * Turns closing the window into the leave question; the quit is cancelled only once Ask has
 * accepted, so otherwise the close simply goes ahead.
 */
#include "app/CloseGuard.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/menus/LeaveConfirm.h"

namespace app {

bool AskBeforeClosing(engine::Engine& engine) {
    namespace Menus = Zestora::Scripts::Menus;
    if (Menus::LeaveConfirm::IsOpen()) return false;
    if (!Menus::LeaveConfirm::Ask([&engine] { engine.app().Quit(); })) return false;
    engine.input().CancelQuit();
    engine::Log("window: close asked while a level is under way; asking before the life is lost");
    return true;
}

}  // namespace app
