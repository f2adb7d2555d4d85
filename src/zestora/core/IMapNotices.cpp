/*
 * Tests a level by really loading it; a failure is logged first and then passed to the notices if
 * any are published, so it also works without them.
 */
#include "zestora/core/IMapNotices.h"

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/level/LoadingManager.h"

namespace Zestora::Scripts::Core {

bool IMapNotices::LevelOpens(engine::Engine& engine, int level) {
    if (Level::LoadingManager::LoadForPlay(engine.assets(), level)) return true;
    engine::Log("Level " + std::to_string(level) + " cannot be loaded, it is not opened");
    if (instance) instance->LevelNotLoaded(level);
    return false;
}

}  // namespace Zestora::Scripts::Core
