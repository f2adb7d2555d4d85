/*
 * Prepares the panel on every enable, so each showing makes a new draw, which may repeat the last
 * picture.
 */
#include "tavorin/loading/LevelLoadingPanelManager.h"

#include "engine/Engine.h"

namespace Tavorin::Scripts::Loading {

void LevelLoadingPanelManager::OnEnable() {
    if (engine::GameObject* backdrop = background.get()) backdrop->SetActive(true);
    ShowRandomLoadingPicture(Loadings, engine().random().cosmetic);
}

}  // namespace Tavorin::Scripts::Loading
