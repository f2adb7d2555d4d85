#include "app/MapPopups.h"

#include <string>

#include "engine/render/ui/UiBuilders.h"
#include "tavorin/loading/LevelLoadingPanelManager.h"
#include "tavorin/menus/SetttingPanelPop.h"
#include "tavorin/popups/PopupTemplates.h"
#include "zestora/menus/MenuWidgets.h"
#include "zestora/system/MenuReference.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using Tavorin::Scripts::Menus::SetttingPanelPop;
namespace Look = Zestora::Scripts::Menus::MenuLook;

// A round face with hair of `hair`; `ring` is the gold ring that marks the chosen one.
GameObject& Avatar(GameObject& card, const char* name, float x, Color hair,
                   engine::Handle<GameObject>& ring) {
    auto& frame =
        engine::CreateUiImage(card, name, {{0.5f, 0.5f}, {120, 120}, {x, 40}}, Color::Rgb(0x1d274d));
    frame.shape = engine::UiShape::Ellipse;
    auto& chosen =
        engine::CreateUiImage(frame.gameObject(), "Chosen", {{0.5f, 0.5f}, {132, 132}}, Look::kGold);
    chosen.shape = engine::UiShape::Ring;
    chosen.ringThickness = 7;
    ring = chosen.gameObject().handle();
    auto& hairImage =
        engine::CreateUiImage(frame.gameObject(), "Hair", {{0.5f, 0.5f}, {92, 92}, {0, 6}}, hair);
    hairImage.shape = engine::UiShape::Ellipse;
    auto& face = engine::CreateUiImage(frame.gameObject(), "Face", {{0.5f, 0.5f}, {70, 70}, {0, -6}},
                                       Color::Rgb(0xffe0bd));
    face.shape = engine::UiShape::Ellipse;
    for (float side : {-1.0f, 1.0f}) {
        auto& eye = engine::CreateUiImage(face.gameObject(), "Eye", {{0.5f, 0.5f}, {8, 11}, {13 * side, 5}},
                                          Color::Rgb(0x2a2040));
        eye.shape = engine::UiShape::Ellipse;
    }
    auto& smile = engine::CreateUiImage(face.gameObject(), "Smile", {{0.5f, 0.5f}, {20, 8}, {0, -14}},
                                        Color::Rgb(0xe8506e));
    smile.shape = engine::UiShape::Ellipse;
    return frame.gameObject();
}

void FillSettings(GameObject& root, GameObject& card) {
    auto& pop = root.AddComponent<SetttingPanelPop>();
    auto& heading =
        engine::CreateUiText(card, "AvatarTitle", {{0.5f, 1}, {360, 40}, {0, -62}}, "Your avatar", 28);
    heading.bold = true;
    const struct {
        const char* toggle;
        const char* label;
        float x;
        Color hair;
        engine::Handle<GameObject>* picture;
    } avatars[] = {{SetttingPanelPop::kFirstToggle, "Rosy", -95, Color::Rgb(0xe8506e), &pop.nvSprite},
                   {"ToggleNan", "Skye", 95, Color::Rgb(0x2b7de9), &pop.NanSprite}};
    for (const auto& a : avatars) {
        Avatar(card, a.label, a.x, a.hair, *a.picture);
        auto& toggle =
            engine::CreateUiToggle(card, a.toggle, {{0.5f, 0.5f}, {130, 40}, {a.x + 8, -50}}, a.label);
        pop.Toggles.push_back(toggle.handle<engine::UiToggle>());
    }
    auto& info = Zestora::Scripts::Menus::CreateMenuButton(card, "InfoBtn", {{0.5f, 0}, {260, 64}, {0, 44}},
                                                           "How to play", Look::kBlue);
    info.onClick.Add([handle = pop.handle<SetttingPanelPop>()] {
        if (SetttingPanelPop* p = handle.get()) p->InfoBttnOnClick();
    });
    pop.infoBtn = info.gameObject().handle();
    auto& close = Zestora::Scripts::Menus::CreateCloseButton(card);
    close.onClick.Add([handle = pop.handle<SetttingPanelPop>()] {
        if (SetttingPanelPop* p = handle.get()) p->PanelClose();
    });
}

// One loading picture of the panel: a big sweet on a halo.
GameObject& LoadingPicture(GameObject& panel, int index, Color sweet) {
    auto& halo = engine::CreateUiImage(panel, "Loading" + std::to_string(index), {{0.5f, 0.55f}, {300, 300}},
                                       Color::Rgb(0xffffff, 0.14f));
    halo.shape = engine::UiShape::Ellipse;
    auto& candy = engine::CreateUiImage(halo.gameObject(), "Sweet", {{0.5f, 0.5f}, {190, 190}}, sweet);
    candy.shape = engine::UiShape::Ellipse;
    candy.outlineColor = Color::Lerp(sweet, Color::Black(), 0.35f);
    candy.outlineThickness = 9;
    auto& shine = engine::CreateUiImage(candy.gameObject(), "Shine", {{0.35f, 0.7f}, {60, 34}},
                                        Color::Rgb(0xffffff, 0.55f));
    shine.shape = engine::UiShape::Ellipse;
    return halo.gameObject();
}

}  // namespace

void RegisterSettingsPopup(engine::Engine& engine) {
    Tavorin::Scripts::Popups::RegisterPopupTemplate(engine, "SetttingPanelPop", FillSettings);
}

void BuildLoadingPanel(engine::Scene& scene) {
    GameObject* canvas = scene.Find("CanvasGlobal");
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    if (!canvas || !menus) return;
    GameObject& panel = engine::CreateUiObject(*canvas, "LoadingPanel", {}).gameObject();
    panel.GetComponent<engine::UiRect>()->Stretch();
    panel.SetActive(false);
    auto& manager = panel.AddComponent<Tavorin::Scripts::Loading::LevelLoadingPanelManager>();
    auto& backdrop = engine::CreateUiImage(panel, "Background", {}, Color::Rgb(0x3b2a7a));
    backdrop.gameObject().GetComponent<engine::UiRect>()->Stretch();
    backdrop.gameObject().SetActive(false);
    manager.background = backdrop.gameObject().handle();
    const Color sweets[] = {Color::Rgb(0xff6f91), Color::Rgb(0xffd23f), Color::Rgb(0x4cd3c2),
                            Color::Rgb(0xff9f43)};
    for (int i = 0; i < 4; ++i) manager.Loadings.push_back(LoadingPicture(panel, i + 1, sweets[i]).handle());
    auto& note = engine::CreateUiText(panel, "Note", {{0.5f, 0.25f}, {400, 60}}, "Loading...", 36);
    note.bold = true;
    menus->LoadingPanel = panel.handle();
}

}  // namespace app
