/*
 * Builds the level's settings menu out of UI objects and wires it to a LevelSettingManager.
 * BuildLevelSettings creates a full-size root that carries the manager, a group for the sound,
 * music and map buttons, and the cog beside that group. The helpers shape the buttons and draw
 * their pictures from plain shapes. The manager is given handles to the parts it works with, and a
 * click reaches it through a handle too, so no state is kept here.
 */
#include "app/LevelSettings.h"

#include <cmath>
#include <vector>

#include "engine/render/ui/UiBuilders.h"
#include "tavorin/menus/LevelSettingManager.h"
#include "zestora/menus/MenuWidgets.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using Tavorin::Scripts::Menus::LevelSettingManager;
namespace Look = Zestora::Scripts::Menus::MenuLook;

// Returns the image so that the caller can still set polygon points or another colour. The picture
// is no raycast target, which leaves presses to the button under it.
engine::UiImage& Glyph(GameObject& button, const char* name, const engine::UiPlace& place,
                       engine::UiShape shape) {
    auto& image = engine::CreateUiImage(button, name, place, Look::kInk);
    image.shape = shape;
    image.raycastTarget = false;
    return image;
}

// A loudspeaker: a box and a flared cone.
void SpeakerGlyph(GameObject& button) {
    Glyph(button, "Box", {{0.5f, 0.5f}, {12, 18}, {-12, 0}}, engine::UiShape::Rect);
    // Points are fractions of the image's size around its centre: the narrow side is 0.5 * 34 = 17
    // high, close to the box's 18. The cone spans x -9 to 13 and the box -18 to -6, so they
    // overlap without a gap.
    Glyph(button, "Cone", {{0.5f, 0.5f}, {22, 34}, {2, 0}}, engine::UiShape::Polygon).points = {
        {-0.5f, -0.25f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.25f}};
}

// A quaver: a round head, its stem and flag.
void NoteGlyph(GameObject& button) {
    Glyph(button, "Head", {{0.5f, 0.5f}, {20, 16}, {-5, -12}}, engine::UiShape::Ellipse);
    Glyph(button, "Stem", {{0.5f, 0.5f}, {5, 32}, {4, 3}}, engine::UiShape::Rect);
    Glyph(button, "Flag", {{0.5f, 0.5f}, {12, 14}, {11, 12}}, engine::UiShape::Polygon).points = {
        {-0.5f, 0.5f}, {0.5f, -0.1f}, {0.2f, -0.5f}, {-0.5f, 0.0f}};
}

engine::UiButton& RoundButton(GameObject& parent, const char* name, float y, const char* label, Color face) {
    auto& button =
        Zestora::Scripts::Menus::CreateMenuButton(parent, name, {{0, 0}, {76, 76}, {14, y}}, label, face);
    // CreateMenuButton must supply a UiImage on the button and a child named "Text".
    button.gameObject().GetComponent<engine::UiImage>()->shape = engine::UiShape::Ellipse;
    if (auto* text = button.gameObject().Find("Text")->GetComponent<engine::UiText>()) {
        text->fontSize = 18;
        text->shrinkToFit = true;
    }
    return button;
}

// "On": a green dot at the button's top right; "Off": a red bar across the button.
void SwitchPictures(engine::UiButton& button, engine::Handle<GameObject>& off,
                    engine::Handle<GameObject>& on) {
    auto& dot = engine::CreateUiImage(button.gameObject(), "On", {{1, 1}, {22, 22}, {-2, -2}}, Look::kGreen);
    dot.shape = engine::UiShape::Ellipse;
    dot.outlineColor = Color::Rgb(0xffffff);
    dot.outlineThickness = 2;
    dot.raycastTarget = false;
    // At 78 the bar is slightly longer than the button's 76, so its tilted ends pass the rim.
    auto& bar = engine::CreateUiImage(button.gameObject(), "Off", {{0.5f, 0.5f}, {78, 9}}, Look::kRed);
    bar.cornerRadius = 4;
    bar.raycastTarget = false;
    bar.gameObject().transform().localRotation(-40.f);
    on = dot.gameObject().handle();
    off = bar.gameObject().handle();
}

}  // namespace

void BuildLevelSettings(GameObject& canvas) {
    GameObject& root = engine::CreateUiObject(canvas, "LevelSetting", {{0.5f, 0.5f}, {0, 0}}).gameObject();
    root.GetComponent<engine::UiRect>()->Stretch();
    auto& manager = root.AddComponent<LevelSettingManager>();
    GameObject& group = engine::CreateUiObject(root, "SettingBtnGroup", {{0.5f, 0.5f}, {0, 0}}).gameObject();
    group.GetComponent<engine::UiRect>()->Stretch();
    manager.settingBtnGroup = group.handle();
    // The column has a pitch of 84 (222, 306, 390) for buttons 76 high, which leaves gaps of 8.
    auto& sound = RoundButton(group, "SoundBtn", 222, "", Look::kPurple);
    SpeakerGlyph(sound.gameObject());
    // The first handle receives the "Off" bar and the second the "On" dot; both have the same
    // type, so swapped arguments would still compile.
    SwitchPictures(sound, manager.SoundBtnCloseSprite, manager.SoundBtnCloseOpen);
    auto& music = RoundButton(group, "MusicBtn", 306, "", Look::kPurple);
    NoteGlyph(music.gameObject());
    SwitchPictures(music, manager.MusicBtnCloseSprite, manager.MusicBtnCloseOpen);
    auto& map = RoundButton(group, "MapBtn", 390, "Map", Look::kOrange);
    manager.SoundBtn = sound.gameObject().handle();
    manager.MusicBtn = music.gameObject().handle();
    // A child of root, not of the group, so that hiding the group leaves the cog in place.
    auto& cog = RoundButton(root, "LevelSettingBtn", 136, "", Look::kBlue);
    Glyph(cog.gameObject(), "Gear", {{0.5f, 0.5f}, {48, 48}}, engine::UiShape::Polygon).points =
        Zestora::Scripts::Menus::GearPoints();
    Glyph(cog.gameObject(), "Hub", {{0.5f, 0.5f}, {18, 18}}, engine::UiShape::Ellipse).color = Look::kBlue;
    auto handle = manager.handle<LevelSettingManager>();
    // The callbacks hold a handle and test it on each click, so a click does nothing once the
    // manager is gone.
    cog.onClick.Add([handle] {
        if (auto* m = handle.get()) m->LevelSettingBtnOnClick();
    });
    sound.onClick.Add([handle] {
        if (auto* m = handle.get()) m->SoundBtnOnClick();
    });
    music.onClick.Add([handle] {
        if (auto* m = handle.get()) m->MusicBtnOnClick();
    });
    map.onClick.Add([handle] {
        if (auto* m = handle.get()) m->BackBtnOnClick();
    });
}

}  // namespace app
