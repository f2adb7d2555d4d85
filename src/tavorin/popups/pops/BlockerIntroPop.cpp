#include "tavorin/popups/pops/BlockerIntroPop.h"

#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::Popups {

void BlockerIntroPop::Show(const Tutorial::BlockerKind& kind, int bombTimer) {
    if (auto* icon = picture.get()) {
        icon->block = kind.block;
        // A cage or honey holds a piece, sugar and jelly lie under one: a plain piece of the first
        // colour stands in for it.
        icon->piece = {kind.piece, 0,
                       kind.piece == Zestora::Scripts::Items::ItemsTypes::TimeBomb ? bombTimer : -1};
        icon->onBoard = true;
    }
    if (auto* text = kindName.get()) text->text = kind.title;
    if (auto* text = sentence.get()) text->text = kind.sentence;
}

void BlockerIntroPop::OnOkPressed() {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    Close(false);
}

}  // namespace Tavorin::Scripts::Popups
