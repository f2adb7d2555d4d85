/*
 * Builds two pieces of map UI in code: the settings popup and the loading panel. The popup is
 * registered as a template, and FillSettings composes its card from avatars, a volume row, switch
 * indicators and buttons, wiring each click to a component through a handle. The loading panel is
 * built directly into the scene and handed to the menu registry. The behaviour itself lives in the
 * attached components; the code here supplies their objects and the handles they work with.
 */
#include "app/MapPopups.h"

#include <string>

#include "engine/render/ui/UiBuilders.h"
#include "tavorin/loading/LevelLoadingPanelManager.h"
#include "tavorin/menus/EmailBtn.h"
#include "tavorin/menus/MusicBtn.h"
#include "tavorin/menus/QuitBtn.h"
#include "tavorin/menus/SetttingPanelPop.h"
#include "tavorin/menus/SoundBtn.h"
#include "tavorin/menus/SoundManager.h"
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
    // 132 across against the frame's 120, so the ring stands out 6 units on every side.
    auto& chosen =
        engine::CreateUiImage(frame.gameObject(), "Chosen", {{0.5f, 0.5f}, {132, 132}}, Look::kGold);
    chosen.shape = engine::UiShape::Ring;
    chosen.ringThickness = 7;
    // Passed back through the parameter, so the caller decides which component gets to switch the
    // ring.
    ring = chosen.gameObject().handle();
    // Hair comes before the face, so the face covers its middle. It spans y from -40 to 52 and the
    // face from -41 to 29, which leaves hair showing above the forehead and none under the chin.
    auto& hairImage =
        engine::CreateUiImage(frame.gameObject(), "Hair", {{0.5f, 0.5f}, {92, 92}, {0, 6}}, hair);
    hairImage.shape = engine::UiShape::Ellipse;
    auto& face = engine::CreateUiImage(frame.gameObject(), "Face", {{0.5f, 0.5f}, {70, 70}, {0, -6}},
                                       Color::Rgb(0xffe0bd));
    face.shape = engine::UiShape::Ellipse;
    // The sign mirrors the eyes: x = -13 and x = 13 from the centre of the face.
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

// The volume slider with the sound button beside it ("SoundButton/Button", pictures On and Off).
void VolumeRow(GameObject& card) {
    Zestora::Scripts::Menus::Label(card, "VolumeTitle", {{0.5f, 0.5f}, {100, 36}, {-160, 10}}, "Volume", 22,
                                   Look::kSoftInk, true);
    auto& slider = engine::CreateUiSlider(card, "Volume", {{0.5f, 0.5f}, {210, 30}, {20, 10}});
    // Volume needs the values between whole steps, so the slider must not snap.
    slider.wholeNumbers = false;
    auto& manager = slider.gameObject().AddComponent<Tavorin::Scripts::Menus::SoundManager>();
    // Set before the listener is added, so the manager already knows its slider when a change
    // arrives.
    manager.m_soundSlider = slider.handle<engine::UiSlider>();
    // The new value is not passed on; the manager has the slider's handle instead. The listener
    // checks its own handle in case the manager is already gone.
    slider.onValueChanged.Add([handle = manager.handle<Tavorin::Scripts::Menus::SoundManager>()](float) {
        if (auto* m = handle.get()) m->SwitchSound();
    });
    GameObject& holder =
        engine::CreateUiObject(card, "SoundButton", {{0.5f, 0.5f}, {50, 50}, {165, 10}}).gameObject();
    auto& button = engine::CreateUiImage(holder, "Button", {{0.5f, 0.5f}, {46, 46}}, Look::kInset);
    button.shape = engine::UiShape::Ellipse;
    auto& on = engine::CreateUiImage(button.gameObject(), "On", {{0.5f, 0.5f}, {22, 22}}, Look::kGreen);
    on.shape = engine::UiShape::Ellipse;
    auto& off = engine::CreateUiImage(button.gameObject(), "Off", {{0.5f, 0.5f}, {22, 22}}, Look::kRed);
    off.shape = engine::UiShape::Ellipse;
    // Starts with the "On" picture showing, so that the two are not visible together.
    off.gameObject().SetActive(false);
}

// "Sound" and "Music" pills, crossed out while switched off.
void SwitchIndicators(GameObject& card) {
    const char* names[] = {"Sound", "Music"};
    // The first pass puts "SoundState" at x = -85, the second "MusicState" at x = 85.
    for (int i = 0; i < 2; ++i) {
        auto& pill =
            engine::CreateUiImage(card, std::string(names[i]) + "State",
                                  {{0.5f, 0.5f}, {150, 46}, {i == 0 ? -85.f : 85.f, -65}}, Look::kInset);
        pill.cornerRadius = 23;
        Zestora::Scripts::Menus::Label(pill.gameObject(), "Name", {{0.5f, 0.5f}, {130, 36}}, names[i], 22);
        // A thin bar across the pill; its handle goes to the component below, and the name label
        // stays readable behind it.
        auto& cross =
            engine::CreateUiImage(pill.gameObject(), "Closed", {{0.5f, 0.5f}, {120, 6}}, Look::kRed);
        cross.cornerRadius = 3;
        if (i == 0) {
            pill.gameObject().AddComponent<Tavorin::Scripts::Menus::SoundBtn>().soundCloseBtn =
                cross.gameObject().handle();
        } else {
            pill.gameObject().AddComponent<Tavorin::Scripts::Menus::MusicBtn>().musicCloseBtn =
                cross.gameObject().handle();
        }
    }
}

// Places four buttons in two rows at heights 112 and 40. The columns are 200 apart and a button is
// 190 wide, which leaves a gap of 10. "How to play" and "Map" call the popup's own component,
// while "Support" and "Quit" get a component of their own on the button.
void SettingsButtons(GameObject& card, SetttingPanelPop& pop) {
    namespace TM = Tavorin::Scripts::Menus;
    using Zestora::Scripts::Menus::CreateMenuButton;
    auto& info =
        CreateMenuButton(card, "InfoBtn", {{0.5f, 0}, {190, 60}, {-100, 112}}, "How to play", Look::kBlue);
    info.onClick.Add([handle = pop.handle<SetttingPanelPop>()] {
        if (SetttingPanelPop* p = handle.get()) p->InfoBttnOnClick();
    });
    // The popup keeps the button's object as well, not just the click listener.
    pop.infoBtn = info.gameObject().handle();
    auto& email =
        CreateMenuButton(card, "EmailBtn", {{0.5f, 0}, {190, 60}, {100, 112}}, "Support", Look::kPurple);
    auto& mail = email.gameObject().AddComponent<TM::EmailBtn>();
    email.onClick.Add([handle = mail.handle<TM::EmailBtn>()] {
        if (TM::EmailBtn* m = handle.get()) m->Open();
    });
    auto& back = CreateMenuButton(card, "BackBtn", {{0.5f, 0}, {190, 60}, {-100, 40}}, "Map", Look::kGreen);
    back.onClick.Add([handle = pop.handle<SetttingPanelPop>()] {
        if (SetttingPanelPop* p = handle.get()) p->BackBtnOnClick();
    });
    auto& quit = CreateMenuButton(card, "QuitBtn", {{0.5f, 0}, {190, 60}, {100, 40}}, "Quit", Look::kRed);
    auto& quitter = quit.gameObject().AddComponent<TM::QuitBtn>();
    quit.onClick.Add([handle = quitter.handle<TM::QuitBtn>()] {
        if (TM::QuitBtn* q = handle.get()) q->Quit();
    });
}

// The popup component is added first because the rows below write their handles into it and their
// listeners point at it.
void FillSettings(GameObject& root, GameObject& card) {
    auto& pop = root.AddComponent<SetttingPanelPop>();
    auto& heading =
        engine::CreateUiText(card, "AvatarTitle", {{0.5f, 1}, {360, 40}, {0, -62}}, "Your avatar", 28);
    heading.bold = true;
    // One row per avatar; `picture` points at the member of `pop` that receives the ring's handle,
    // so the loop can fill both without a branch.
    const struct {
        const char* toggle;
        const char* label;
        float x;
        Color hair;
        engine::Handle<GameObject>* picture;
    } avatars[] = {{SetttingPanelPop::kFirstToggle, "Rosy", -95, Color::Rgb(0xe8506e), &pop.nvSprite},
                   {"ToggleNan", "Skye", 95, Color::Rgb(0x2b7de9), &pop.NanSprite}};
    for (const auto& a : avatars) {
        // Avatar places its frame at height 40; this moves it to 165, above its toggle at 85.
        Avatar(card, a.label, a.x, a.hair, *a.picture).GetComponent<engine::UiRect>()->offset = {a.x, 165};
        auto& toggle =
            engine::CreateUiToggle(card, a.toggle, {{0.5f, 0.5f}, {130, 40}, {a.x + 8, 85}}, a.label);
        // Toggles are stored in table order, Rosy first and Skye second, so reordering the table
        // also reorders this list.
        pop.Toggles.push_back(toggle.handle<engine::UiToggle>());
    }
    VolumeRow(card);
    SwitchIndicators(card);
    SettingsButtons(card, pop);
    auto& close = Zestora::Scripts::Menus::CreateCloseButton(card);
    // The cross goes through PanelClose, whereas the "Map" button goes through BackBtnOnClick.
    close.onClick.Add([handle = pop.handle<SetttingPanelPop>()] {
        if (SetttingPanelPop* p = handle.get()) p->PanelClose();
    });
}

// One loading picture of the panel: a big sweet on a halo.
GameObject& LoadingPicture(GameObject& panel, int index, Color sweet) {
    // The index becomes part of the object name, so the caller's 1 gives "Loading1".
    auto& halo = engine::CreateUiImage(panel, "Loading" + std::to_string(index), {{0.5f, 0.55f}, {300, 300}},
                                       Color::Rgb(0xffffff, 0.14f));
    halo.shape = engine::UiShape::Ellipse;
    auto& candy = engine::CreateUiImage(halo.gameObject(), "Sweet", {{0.5f, 0.5f}, {190, 190}}, sweet);
    candy.shape = engine::UiShape::Ellipse;
    candy.outlineColor = Color::Lerp(sweet, Color::Black(), 0.35f);
    candy.outlineThickness = 9;
    // Anchored left of and above the centre of the sweet, where a highlight reads as light from
    // the upper left.
    auto& shine = engine::CreateUiImage(candy.gameObject(), "Shine", {{0.35f, 0.7f}, {60, 34}},
                                        Color::Rgb(0xffffff, 0.55f));
    shine.shape = engine::UiShape::Ellipse;
    return halo.gameObject();
}

}  // namespace

void RegisterSettingsPopup(engine::Engine& engine) {
    Tavorin::Scripts::Popups::RegisterPopupTemplate(engine, "SetttingPanelPop", FillSettings);
}

// Needs both "CanvasGlobal" and the menu registry to exist beforehand. If either is absent it
// returns before creating anything, so no half-built panel is left behind.
void BuildLoadingPanel(engine::Scene& scene) {
    GameObject* canvas = scene.Find("CanvasGlobal");
    auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    if (!canvas || !menus) return;
    GameObject& panel = engine::CreateUiObject(*canvas, "LoadingPanel", {}).gameObject();
    panel.GetComponent<engine::UiRect>()->Stretch();
    // Switched off before the manager and the pictures are added, so the panel stays out of sight
    // while it is put together.
    panel.SetActive(false);
    auto& manager = panel.AddComponent<Tavorin::Scripts::Loading::LevelLoadingPanelManager>();
    auto& backdrop = engine::CreateUiImage(panel, "Background", {}, Color::Rgb(0x3b2a7a));
    backdrop.gameObject().GetComponent<engine::UiRect>()->Stretch();
    // The backdrop has its own inactive state besides the panel's: activating the panel alone does
    // not reveal it. The manager gets its handle for that.
    backdrop.gameObject().SetActive(false);
    manager.background = backdrop.gameObject().handle();
    const Color sweets[] = {Color::Rgb(0xff6f91), Color::Rgb(0xffd23f), Color::Rgb(0x4cd3c2),
                            Color::Rgb(0xff9f43)};
    // Hands the manager four pictures, "Loading1" to "Loading4", in the order of the colours
    // above. They are left active themselves and are hidden by the inactive panel.
    for (int i = 0; i < 4; ++i) manager.Loadings.push_back(LoadingPicture(panel, i + 1, sweets[i]).handle());
    auto& note = engine::CreateUiText(panel, "Note", {{0.5f, 0.25f}, {400, 60}}, "Loading...", 36);
    note.bold = true;
    // Registered last, once the panel is complete.
    menus->LoadingPanel = panel.handle();
}

}  // namespace app
