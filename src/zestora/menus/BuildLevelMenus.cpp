/*
 * Creates the level's menus on one canvas, then publishes handles to them so that other code can
 * find them through MenuReference. Building comes first because the registry entries are taken
 * from the finished objects. The pause menu is returned to the caller but not registered here.
 */
#include "zestora/menus/BuildLevelMenus.h"

#include "engine/Engine.h"
#include "zestora/core/LevelManager.h"
#include "zestora/menus/LeaveConfirm.h"
#include "zestora/system/MenuReference.h"

namespace Zestora::Scripts::Menus {

LevelMenus BuildLevelMenus(engine::Engine& engine, engine::GameObject& canvas) {
    (void)engine;
    LevelMenus menus;
    menus.MenuPlay = &BuildMenuPlay(canvas);
    menus.MenuComplete = &BuildMenuComplete(canvas);
    menus.MenuFailed = &BuildMenuFailed(canvas);
    menus.PreFailed = &BuildPreFailed(canvas);
    menus.MenuPause = &BuildMenuPause(canvas);
    menus.BoostShop = &BuildBoostShop(canvas);
    menus.LiveShop = &BuildLiveShop(canvas);
    // Neither returned in LevelMenus nor entered in the registry by this function.
    BuildLeaveConfirm(canvas);

    // An existing registry is reused and its six entries below are overwritten, so the latest
    // build wins.
    System::MenuReference* registry = System::MenuReference::THIS;
    if (!registry) registry = &canvas.AddComponent<System::MenuReference>();
    registry->MenuPlay = menus.MenuPlay->handle();
    registry->MenuComplete = menus.MenuComplete->handle();
    registry->MenuFailed = menus.MenuFailed->handle();
    registry->PreFailed = menus.PreFailed->handle();
    registry->BoostShop = menus.BoostShop->handle();
    registry->LiveShop = menus.LiveShop->handle();
    // Happens only during this call: a controller that appears later does not get its lifeShop
    // from here.
    if (Core::LevelManager* lm = Core::LevelManager::THIS) lm->lifeShop = menus.LiveShop->handle();
    return menus;
}

}  // namespace Zestora::Scripts::Menus
