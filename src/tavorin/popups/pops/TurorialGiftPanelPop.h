#pragma once
#include <string>

#include "engine/core/Lifetime.h"
#include "tavorin/popups/TavorinPopup.h"
#include "tavorin/rewards/RewardIconPicture.h"
#include "zestora/core/ITutorialGifts.h"

namespace Tavorin::Scripts::Popups {

// Announces the boost given for a tutorial level; closing it opens the level start menu.
class TurorialGiftPanelPop : public TavorinPopup, public Zestora::Scripts::Core::ITurorialGiftPanelPop {
public:
    static constexpr const char* kPath = "Popups/TurorialGiftPanelPop";
    // The tutorial levels when no boost tutorial is in the scene to say.
    static constexpr int kCrusherLevel = 11, kBombLevel = 12;

    engine::Handle<RewardIconPicture> boostImg;
    // The pictures of the Crusher (boost Bomb) and of the interface's Bomb (boost ExplodeArea).
    std::string Chuizi, Bombl;

    void initPanel(int level) override;
    void OnCloseButtonPressed();
};

}  // namespace Tavorin::Scripts::Popups
