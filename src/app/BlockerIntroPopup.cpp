/*
 * Supplies the blocker introduction in two parts: a component placed in a scene, and a popup
 * template registered with the engine under "BlockerIntroPop". FillIntro builds the card's widgets
 * and leaves handles to them in the BlockerIntroPop component; name and sentence start empty, to
 * be filled through those handles.
 */
#include "app/BlockerIntroPopup.h"

#include "engine/render/ui/UiBuilders.h"
#include "tavorin/popups/PopupTemplates.h"
#include "tavorin/popups/pops/BlockerIntroPop.h"
#include "tavorin/tutorial/BlockerIntro.h"
#include "zestora/menus/MenuWidgets.h"
#include "zestora/view/TargetIcon.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using Tavorin::Scripts::Popups::BlockerIntroPop;
namespace Look = Zestora::Scripts::Menus::MenuLook;
namespace Menus = Zestora::Scripts::Menus;

void FillIntro(GameObject& root, GameObject& card) {
    auto& pop = root.AddComponent<BlockerIntroPop>();
    GameObject& holder = Menus::CreatePictureHalo(card, "Picture", 132);
    auto& picture = holder.AddComponent<Zestora::Scripts::View::TargetIcon>();
    picture.raycastTarget = false;
    picture.onBoard = true;
    pop.picture = picture.handle<Zestora::Scripts::View::TargetIcon>();
    pop.kindName = Menus::Label(card, "Name", {{0.5f, 0.5f}, {400, 44}, {0, -40}}, "", 34, Look::kGold, true)
                       .handle<engine::UiText>();
    auto& sentence = Menus::Label(card, "Sentence", {{0.5f, 0.5f}, {410, 110}, {0, -115}}, "", 25);
    // The sentence is longer than one line of its 410-wide box may hold, so it needs wrapping.
    sentence.wrap = true;
    pop.sentence = sentence.handle<engine::UiText>();
    // The button action keeps a handle, not a pointer, and resolves it at the press; if the popup
    // is already gone, the press does nothing.
    auto close = [self = pop.handle<BlockerIntroPop>()] {
        if (BlockerIntroPop* p = self.get()) p->OnOkPressed();
    };
    Menus::CreateOkAndCloseButtons(card, "Got it!", close);
}

}  // namespace

void BuildBlockerIntro(engine::Scene& scene) {
    scene.CreateObject("BlockerIntro").AddComponent<Tavorin::Scripts::Tutorial::BlockerIntro>();
}

void RegisterBlockerIntroPopup(engine::Engine& engine) {
    Tavorin::Scripts::Popups::RegisterPopupTemplate(engine, "BlockerIntroPop", FillIntro);
}

}  // namespace app
