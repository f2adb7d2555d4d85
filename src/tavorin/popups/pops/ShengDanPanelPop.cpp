/*
 * Answers the sale popup's close button with a click sound and the animated close.
 */
#include "tavorin/popups/pops/ShengDanPanelPop.h"

#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::Popups {

void ShengDanPanelPop::OnCloseButtonPressed() {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    Close(false);
}

}  // namespace Tavorin::Scripts::Popups
