#pragma once
#include "engine/core/Lifetime.h"
#include "engine/render/ui/UiText.h"
#include "tavorin/popups/TavorinPopup.h"
#include "tavorin/tutorial/BlockerKinds.h"
#include "zestora/view/TargetIcon.h"

namespace Tavorin::Scripts::Popups {

// Meets the player with a new kind of blocker: its picture as the board draws it, its name and
// the one sentence that says how to deal with it.
class BlockerIntroPop : public TavorinPopup {
public:
    engine::Handle<Zestora::Scripts::View::TargetIcon> picture;
    engine::Handle<engine::UiText> kindName, sentence;

    // `bombTimer`: the count a time bomb's picture shows.
    void Show(const Tutorial::BlockerKind& kind, int bombTimer);
    void OnOkPressed();
};

}  // namespace Tavorin::Scripts::Popups
