#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/render/ui/UiText.h"
#include "tavorin/popups/TavorinPopup.h"

class StarChestWindowController;

namespace Tavorin::Scripts::Popups {

namespace pops {
class StarChestRewardSingle;
}

// The star chest window: the chests from the one being filled onwards, each with its first reward
// and its threshold; row 0 opens the chest once the bar is full.
class StarChestPanelPop : public TavorinPopup {
public:
    static constexpr const char* kPath = "Popups/StarChestPanelPop";

    engine::Handle<engine::UiText> CurentStarText;
    std::vector<engine::Handle<pops::StarChestRewardSingle>> rewardUIList;
    // The big chest picture at the top; it pops in when the window opens and peeks open when tapped.
    engine::Handle<StarChestWindowController> chestPicture;
    // Shown instead of the rows once every chest is opened.
    engine::Handle<engine::GameObject> allOpenedNote;

    void Start() override;

    // Refreshes every row and the bar text (also after each opening).
    void InitPanel();
    void OnCloseButtonPressed();
};

}  // namespace Tavorin::Scripts::Popups
