/*
 * Builds the bonus wheel's user interface out of plain shapes and wires it to a BonusSpinManager.
 * BuildBonusSpin is the entry: it creates the manager, has BuildPanel assemble the popup with its
 * wheel and spin button, then adds the map button. Each builder stores handles to the parts it
 * makes in the manager, and clicks go back to it through handles as StartSpin, CloseOnClick and
 * OpenOnClick. The order of creation matters, because it settles which shapes lie on top and keeps
 * the manager inactive until its handles are set.
 */
#include "app/BonusSpinPanel.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/menus/bonusspin/BonusSpinManager.h"
#include "tavorin/menus/generalrewardpanel/RewardPicture.h"
#include "tavorin/rewards/BoostTypeSpriteConfig.h"
#include "zestora/menus/MenuWidgets.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/ServerTime.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiImage;
using engine::Vector2;
using Tavorin::Scripts::Menus::BonusSpin::BonusSpinManager;
using Tavorin::Scripts::Menus::GeneralRewardPanel::RewardPicture;
using Zestora::Scripts::Level::BoostType;
namespace Look = Zestora::Scripts::Menus::MenuLook;
namespace Menus = Zestora::Scripts::Menus;

// The dial is 36 smaller than the wheel, so its radius is 202 against the rim's 220. The lights
// sit in that band: centred at radius 210 and 12 wide, they reach from 204 to 216.
constexpr float kWheel = 440;
constexpr int kSectors = BonusSpinManager::kSectors;

// Sector k's middle, in degrees counter-clockwise from the right: sector 0 at the top, then
// clockwise, so turning the dial k * 45 degrees brings sector k under the pointer.
float SectorAngle(int k) {
    // Sector 0 gives 90 (top), sector 2 gives 0 (right) and sector 4 gives -90 (bottom).
    return 90.0f - 45.0f * static_cast<float>(k);
}

// A slice of the dial's disc around `middle` degrees, as fractions of the dial's rect.
std::vector<Vector2> Wedge(float middle) {
    // The outline starts at the centre and follows the arc with 11 points, 4.5 degrees apart. For
    // a middle of 90 the arc runs from 67.5 to 112.5, so neighbouring slices share an edge. A
    // radius of 0.5 reaches the edge of the rect the slice is drawn in.
    std::vector<Vector2> pts{{0, 0}};
    constexpr int kSteps = 10;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = (middle - 22.5f + 45.0f * static_cast<float>(i) / kSteps) * engine::kPi / 180;
        pts.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    return pts;
}

// Discs ignore the pointer, so one lying on a button does not take its clicks.
UiImage& Disc(GameObject& parent, const char* name, const engine::UiPlace& place, Color color) {
    UiImage& disc = engine::CreateUiImage(parent, name, place, color);
    disc.shape = engine::UiShape::Ellipse;
    disc.raycastTarget = false;
    return disc;
}

// What a sector shows, not what it grants: the amount is display text, and the boost only selects
// the picture.
struct SectorLook {
    BoostType boost;  // None: gems; ExtraMoves stands for lives
    const char* amount;
};

// The table order of the sectors: gems, lives, then the six boosts.
constexpr SectorLook kSectorLooks[kSectors] = {
    {BoostType::None, "200"},       {BoostType::ExtraMoves, "x5"}, {BoostType::MulticolorCandy, "x1"},
    {BoostType::Stripes, "x1"},     {BoostType::Marmalade, "x1"},  {BoostType::FreeMove, "x1"},
    {BoostType::ExplodeArea, "x1"}, {BoostType::Bomb, "x1"}};

// Works without the sprite config too: lives then use a fixed icon and every boost shares the bomb
// picture. Gems never need the config.
std::string SectorSprite(engine::Engine& engine, const SectorLook& look) {
    if (look.boost == BoostType::None) return RewardPicture::kGems;
    const BoostTypeSpriteConfig* icons = BoostTypeSpriteConfig::LoadFromResource(engine.assets());
    if (look.boost == BoostType::ExtraMoves) return icons ? icons->getLifeSprite() : "Icons/Life";
    return icons ? icons->getByEnum(look.boost) : "Icons/Bomb";
}

// The turning part: eight coloured slices, each with its reward picture pointing outwards.
GameObject& BuildDial(GameObject& wheel, BonusSpinManager& spin) {
    // The dial is an object of its own so that it can turn while the rim, lights, hub and pointer,
    // its siblings under the wheel, stay still.
    GameObject& dial =
        engine::CreateUiObject(wheel, "Dial", {{0.5f, 0.5f}, {kWheel - 36, kWheel - 36}}).gameObject();
    // Four colours over eight sectors: sectors 0 and 4 match, but no two neighbours do, not even 7
    // and 0 where the circle closes.
    const Color faces[] = {Color::Rgb(0xff6f91), Color::Rgb(0xffd23f), Color::Rgb(0x4cd3c2),
                           Color::Rgb(0x9b6cf2)};
    // All slices are made before the first picture, so that no slice covers a neighbour's picture.
    for (int k = 0; k < kSectors; ++k) {
        UiImage& slice = engine::CreateUiImage(dial, "Sector" + std::to_string(k), {}, faces[k % 4]);
        // The slice must fill the whole dial, because the wedge's points are fractions of its rect
        // measured from the centre.
        slice.gameObject().GetComponent<engine::UiRect>()->Stretch();
        slice.shape = engine::UiShape::Polygon;
        slice.points = Wedge(SectorAngle(k));
        slice.outlineColor = Color::Rgb(0xffffff, 0.9f);
        slice.outlineThickness = 3;
        slice.raycastTarget = false;
    }
    // About 133 of the dial's 202 radius. An item is 96 high, so it spans roughly 85 to 181 and
    // stays inside the slice's outer edge.
    const float radius = (kWheel - 36) * 0.33f;
    for (int k = 0; k < kSectors; ++k) {
        const float a = SectorAngle(k) * engine::kPi / 180;
        GameObject& item =
            engine::CreateUiObject(dial, "Item" + std::to_string(k),
                                   {{0.5f, 0.5f}, {78, 96}, {radius * std::cos(a), radius * std::sin(a)}})
                .gameObject();
        // Turns the picture's top away from the centre: sector 0 stays upright, and sector 2 on
        // the right is turned by -90.
        item.transform().localRotation(SectorAngle(k) - 90.0f);
        auto& picture = item.AddComponent<RewardPicture>();
        picture.sprite = SectorSprite(wheel.engine(), kSectorLooks[k]);
        picture.amount = kSectorLooks[k].amount;
        // Drawn only once the sprite and the amount are set.
        picture.Draw();
        // Appended in sector order, so that items[k] is the picture of sector k.
        spin.items.push_back(item.handle());
    }
    return dial;
}

// The rim with its lights, the dial, the hub and the pointer at the top.
void BuildWheel(GameObject& card, BonusSpinManager& spin) {
    GameObject& wheel =
        engine::CreateUiObject(card, "Wheel", {{0.5f, 0.5f}, {kWheel, kWheel}, {0, 40}}).gameObject();
    UiImage& rim = Disc(wheel, "Rim", {{0.5f, 0.5f}, {kWheel, kWheel}}, Color::Rgb(0xb5522b));
    rim.outlineColor = Look::kGold;
    rim.outlineThickness = 8;
    rim.shadowColor = Color::Rgb(0x000000, 0.4f);
    rim.shadowOffset = {0, -10};
    for (int i = 0; i < 16; ++i) {
        // The half step of 11.25 keeps the top free for the pointer: the nearest lights are at
        // 78.75 and 101.25 degrees.
        const float a = (11.25f + 22.5f * static_cast<float>(i)) * engine::kPi / 180;
        const float r = kWheel / 2 - 10;
        Disc(wheel, "Light", {{0.5f, 0.5f}, {12, 12}, {r * std::cos(a), r * std::sin(a)}},
             i % 2 ? Color::Rgb(0xfff3a0) : Color::Rgb(0xffffff));
    }
    // Made after the rim and lights but before the hub and pointer, which have to lie over the
    // dial.
    spin._dial = BuildDial(wheel, spin).handle();
    UiImage& hub = Disc(wheel, "Hub", {{0.5f, 0.5f}, {86, 86}}, Look::kGold);
    hub.outlineColor = Look::kGoldEdge;
    hub.outlineThickness = 6;
    UiImage& star =
        engine::CreateUiImage(hub.gameObject(), "Star", {{0.5f, 0.5f}, {54, 54}}, Color::Rgb(0xffffff));
    star.shape = engine::UiShape::Polygon;
    star.points = Menus::StarPoints();
    star.raycastTarget = false;
    UiImage& pointer = engine::CreateUiImage(wheel, "Pointer", {{0.5f, 1}, {58, 70}, {0, 22}}, Look::kRed);
    pointer.shape = engine::UiShape::Polygon;
    // Two upper corners and a tip at the bottom, so the triangle points down into the dial.
    pointer.points = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0, -0.5f}};
    pointer.outlineColor = Color::Rgb(0xffffff);
    pointer.outlineThickness = 4;
    pointer.shadowColor = Color::Rgb(0x000000, 0.4f);
    pointer.raycastTarget = false;
}

// The spin button: its caption, the free and video icons on the left and the little turning
// wheel on the right.
void BuildPlayButton(GameObject& card, BonusSpinManager& spin) {
    auto& button =
        Menus::CreateMenuButton(card, "PlayBtn", {{0.5f, 0}, {340, 92}, {0, 44}}, "Free!", Look::kGreen);
    spin.PlayBtn = button.handle<engine::UiButton>();
    // Relies on CreateMenuButton naming its label "Text" and giving it a UiText.
    GameObject& label = *button.gameObject().Find("Text");
    auto& caption = *label.GetComponent<engine::UiText>();
    caption.fontSize = 36;
    // The label is cut to 196 of the button's 340 to leave room for the icons at both ends; a
    // longer caption shrinks to fit.
    if (auto* rect = label.GetComponent<engine::UiRect>()) rect->Place({0.5f, 0.5f}, {196, 80});
    caption.shrinkToFit = true;
    spin.PlayBtnText = caption.handle<engine::UiText>();
    GameObject& icon =
        engine::CreateUiObject(button.gameObject(), "PlayBtnVideoIcon", {{0.5f, 0.5f}, {58, 58}, {-112, 0}})
            .gameObject();
    spin.PlayBtnVideoIcon = icon.handle();
    // The free star and the video sign fill the same icon object, so only one should be active at
    // a time. The star starts visible, matching the "Free!" caption, and the video sign is
    // switched off below.
    UiImage& free = engine::CreateUiImage(icon, "FreeSprite", {}, Look::kGold);
    free.gameObject().GetComponent<engine::UiRect>()->Stretch();
    free.shape = engine::UiShape::Polygon;
    free.points = Menus::StarPoints();
    free.outlineColor = Look::kGoldEdge;
    free.outlineThickness = 3;
    free.raycastTarget = false;
    spin.FreeSprite = free.gameObject().handle();
    UiImage& ads = engine::CreateUiImage(icon, "AdsSprite", {}, Color::Rgb(0xffffff));
    ads.gameObject().GetComponent<engine::UiRect>()->Stretch(6);
    ads.cornerRadius = 10;
    ads.raycastTarget = false;
    UiImage& play =
        engine::CreateUiImage(ads.gameObject(), "Play", {{0.5f, 0.5f}, {22, 26}, {2, 0}}, Look::kGreen);
    play.shape = engine::UiShape::Polygon;
    play.points = {{-0.5f, 0.5f}, {0.5f, 0}, {-0.5f, -0.5f}};
    play.raycastTarget = false;
    spin.AdsSprite = ads.gameObject().handle();
    ads.gameObject().SetActive(false);
    GameObject& mini =
        engine::CreateUiObject(button.gameObject(), "icon_wheel", {{0.5f, 0.5f}, {52, 52}, {112, 0}})
            .gameObject();
    // Four quarter discs in alternating red and gold. Quarter k runs from 90k to 90k + 90 degrees
    // in steps of 11.25, so k = 1 covers 90 to 180.
    for (int k = 0; k < 4; ++k) {
        UiImage& slice = engine::CreateUiImage(mini, "Slice", {}, k % 2 ? Look::kGold : Look::kRed);
        slice.gameObject().GetComponent<engine::UiRect>()->Stretch();
        slice.shape = engine::UiShape::Polygon;
        std::vector<Vector2> quarter{{0, 0}};
        for (int i = 0; i <= 8; ++i) {
            const float a =
                (90.0f * static_cast<float>(k) + 90.0f * static_cast<float>(i) / 8) * engine::kPi / 180;
            quarter.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
        }
        slice.points = quarter;
        slice.raycastTarget = false;
    }
    Disc(mini, "Hub", {{0.5f, 0.5f}, {14, 14}}, Color::Rgb(0xffffff));
    spin.icon_wheel = mini.handle();
    // The label was created with the button, before the icons; moving it last puts the caption on
    // top of them.
    label.transform().SetAsLastSibling();
    // The click holds a handle and looks the manager up each time, so a click after the manager is
    // gone does nothing.
    auto self = spin.handle<BonusSpinManager>();
    button.onClick.Add([self] {
        if (auto* s = self.get()) s->StartSpin();
    });
}

// Adds the parts to the popup's card but returns its root, the object that covers the whole popup
// and that the caller registers as the panel.
GameObject& BuildPanel(GameObject& canvasGlobal, BonusSpinManager& spin) {
    Menus::PopupParts parts =
        Menus::CreatePopup(canvasGlobal, "BonusSpinPanel", {500, 840}, "Daily Spin", Look::kPurple);
    GameObject& card = *parts.panel;
    spin.TextSpinWheel = Menus::Label(card, "TextSpinWheel", {{0.5f, 1}, {420, 44}, {0, -70}},
                                      "Spin Wheel 0/5", 32, Look::kGold, true)
                             .handle<engine::UiText>();
    BuildWheel(card, spin);
    auto& info =
        Menus::Label(card, "TextSpinWheelInfo", {{0.5f, 0}, {450, 84}, {0, 150}}, "", 28, Look::kInk);
    info.wrap = true;
    spin.TextSpinWheelInfo = info.handle<engine::UiText>();
    BuildPlayButton(card, spin);
    auto& close = Menus::CreateCloseButton(card);
    close.onClick.Add([self = spin.handle<BonusSpinManager>()] {
        if (auto* s = self.get()) s->CloseOnClick();
    });
    return *parts.root;
}

// The round wheel button of the map, in the lower-right corner.
void BuildMapButton(GameObject& hud, BonusSpinManager& spin) {
    auto& button = engine::CreateUiButton(hud, "BonusSpinButton", {{1, 0}, {96, 96}, {-24, 24}}, "");
    if (auto* face = button.gameObject().GetComponent<UiImage>()) {
        face->shape = engine::UiShape::Ellipse;
        face->color = Look::kPurple;
        face->outlineColor = Color::Rgb(0xffffff);
        face->outlineThickness = 4;
        face->shadowColor = Color::Rgb(0x000000, 0.35f);
    }
    const Color faces[] = {Color::Rgb(0xff6f91), Color::Rgb(0xffd23f), Color::Rgb(0x4cd3c2),
                           Color::Rgb(0x9b6cf2)};
    // A small copy of the dial, using the same wedges and colours, so its sectors are laid out
    // like those of the large one. The slices ignore the pointer, which leaves the clicks to the
    // button.
    for (int k = 0; k < kSectors; ++k) {
        UiImage& slice =
            engine::CreateUiImage(button.gameObject(), "Slice", {{0.5f, 0.5f}, {70, 70}}, faces[k % 4]);
        slice.shape = engine::UiShape::Polygon;
        slice.points = Wedge(SectorAngle(k));
        slice.raycastTarget = false;
    }
    Disc(button.gameObject(), "Hub", {{0.5f, 0.5f}, {20, 20}}, Look::kGold);
    UiImage& pointer =
        engine::CreateUiImage(button.gameObject(), "Pointer", {{0.5f, 1}, {22, 24}, {0, 4}}, Look::kRed);
    pointer.shape = engine::UiShape::Polygon;
    pointer.points = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0, -0.5f}};
    pointer.raycastTarget = false;
    auto& caption = Menus::Label(button.gameObject(), "Caption", {{0.5f, 0}, {110, 30}, {0, -22}}, "Spin", 24,
                                 Look::kInk, true);
    caption.outlineColor = Color::Rgb(0x2a1d5c);
    button.onClick.Add([self = spin.handle<BonusSpinManager>()] {
        if (auto* s = self.get()) s->OpenOnClick();
    });
}

// The pause between video spins keeps running across scene loads, so there is only ever one.
Countdown& SpinCountdown(engine::Scene& scene) {
    // Searched through the engine rather than the scene, to find one kept from an earlier scene.
    // It is returned as it is, so a pause already running is not set up again.
    if (GameObject* kept = scene.engine().Find(BonusSpinManager::kCountdownKey))
        if (auto* countdown = kept->GetComponent<Countdown>()) return *countdown;
    auto& countdown = scene.CreateObject(BonusSpinManager::kCountdownKey).AddComponent<Countdown>();
    // The same key names the object, for the search above, and the stored preference.
    countdown.PreferenceKey = BonusSpinManager::kCountdownKey;
    countdown.CountdownSeconds = BonusSpinManager::kCountdownSeconds;
    return countdown;
}

}  // namespace

void BuildBonusSpin(engine::Scene& scene, GameObject& canvasGlobal, GameObject& hud) {
    // Created only when no instance exists yet, so building the map again does not add a second
    // clock.
    if (!Zestora::Scripts::System::ServerTime::THIS)
        scene.CreateObject("ServerTime").AddComponent<Zestora::Scripts::System::ServerTime>();
    GameObject& holder = scene.CreateObject("BonusSpinManager");
    // Kept inactive while the builders fill in the handles and switched on as the last step, so
    // the manager is never active with only part of its interface connected.
    holder.SetActive(false);
    auto& spin = holder.AddComponent<BonusSpinManager>();
    spin.BonusSpinCountdown = SpinCountdown(scene).handle<Countdown>();
    GameObject& panel = BuildPanel(canvasGlobal, spin);
    spin.BonusSpinPanel = panel.handle();
    // Registered only if the menu reference already exists; the manager has its own handle to the
    // panel either way.
    if (auto* menus = Zestora::Scripts::System::MenuReference::THIS) menus->BonusSpinPanel = panel.handle();
    BuildMapButton(hud, spin);
    holder.SetActive(true);
}

}  // namespace app
