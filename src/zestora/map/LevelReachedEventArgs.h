/*
 * Carries the level number that the map's level events report.
 */
#pragma once

namespace Zestora::Scripts::MapScripts {

struct LevelReachedEventArgs {
    int Number = 0;
};

}  // namespace Zestora::Scripts::MapScripts
