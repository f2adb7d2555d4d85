/*
 * Chooses the gift picture by comparing the level with the two tutorial levels, and on closing
 * asks for the play menu before the popup itself goes away.
 */
#include "tavorin/popups/pops/TurorialGiftPanelPop.h"

#include "zestora/core/InitScript.h"
#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::Popups {

using Zestora::Scripts::Core::ITutorialGifts;

void TurorialGiftPanelPop::initPanel(int level) {
    const ITutorialGifts* tutorial = ITutorialGifts::instance;
    const int crusher = tutorial ? tutorial->CrusherLevel() : kCrusherLevel;
    const int bomb = tutorial ? tutorial->BombLevel() : kBombLevel;
    RewardIconPicture* image = boostImg.get();
    if (!image) return;
    // A level matching neither leaves the picture unchanged; if both levels were equal, the
    // crusher picture would win.
    if (level == crusher) {
        image->Set(Chuizi);
    } else if (level == bomb) {
        image->Set(Bombl);
    }
}

void TurorialGiftPanelPop::OnCloseButtonPressed() {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    if (auto* wallet = Zestora::Scripts::Core::InitScript::Instance) wallet->ShowMenuPlay(false);
    Close(false);
}

}  // namespace Tavorin::Scripts::Popups
