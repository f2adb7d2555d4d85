// Item::GetMatchesAround: the swap asks each swapped piece for the matches it now makes.
#include "engine/log/Log.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/system/combiner/CombineManager.h"

namespace Zestora::Scripts::Items {

std::vector<System::Combiner::Combine> Item::GetMatchesAround() {
    Core::LevelManager* controller = Core::LevelManager::THIS;
    if (!controller) {
        engine::Log("GetMatchesAround: no LevelManager, no matches");
        return {};
    }
    std::vector<System::Combiner::Combine> result = controller->CombineManager().GetMatchesAround(*this);
    controller->AddCombo(static_cast<int>(result.size()));
    return result;
}

}  // namespace Zestora::Scripts::Items
