/*
 * Keeps a label showing the stored number of the next level and hands that number to the map on a
 * click. The number is read at start and again on each map-state event, so a click uses the value
 * last read, not a fresh one.
 */
#include "tavorin/menus/FastStartBtn.h"

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/LevelManager.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::Menus {

void FastStartBtn::Start() {
    mapState_ = Zestora::Scripts::Core::LevelManager::OnMapState.Subscribe([this] { OnMapState(); });
    Btn();
}

void FastStartBtn::Btn() {
    willGotoLevelNum = engine().prefs().GetInt(PrefKeys::NextLevel, 1);
    if (engine::UiText* text = btnText.get()) text->text = std::to_string(willGotoLevelNum);
}

void FastStartBtn::FastStartBtnOnClick() {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    // The level number and the flag are set before OnLevelSelected runs, so whatever it starts
    // already finds them.
    engine().prefs().SetInt(PrefKeys::OpenLevel, willGotoLevelNum);
    engine().prefs().Save();
    engine::Log("开启关卡:" + std::to_string(willGotoLevelNum));
    Zestora::Scripts::Core::CrosssceneData::openNextLevel = true;
    Zestora::Scripts::MapScripts::LevelsMap::OnLevelSelected(willGotoLevelNum, true);
}

}  // namespace Tavorin::Scripts::Menus
