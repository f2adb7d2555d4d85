/*
 * Assembles widgets as small object trees: a root placed by UiPlace, images and text on it or on
 * its children, and last the component that gives the widget its behaviour. That component is then
 * linked by handle to the parts it works with, so those parts have to exist first. Measures such
 * as corner radii and font sizes are mostly fractions of the widget's height, so a widget keeps
 * its proportions at any size.
 */
#include "engine/render/ui/UiBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr Color kAccent = Color::Rgb(0x4c8df6);
constexpr Color kTrack = Color::Rgb(0x1c2544);
constexpr Color kInk = Color::Rgb(0xf4f6ff);
constexpr Color kShadow = Color::Rgb(0x000000, 0.35f);

// Makes a child whose rect is stretched over the parent and inset by the margin, for parts that
// should follow the parent's size instead of having their own.
UiImage& Stretched(GameObject& parent, std::string name, Color color, float margin = 0) {
    GameObject& obj = parent.scene().CreateObject(std::move(name), &parent.transform());
    obj.AddComponent<UiRect>().Stretch(margin);
    UiImage& image = obj.AddComponent<UiImage>();
    image.color = color;
    return image;
}

}  // namespace

UiCanvas& CreateUiCanvas(Scene& scene, std::string name) {
    return scene.CreateObject(std::move(name)).AddComponent<UiCanvas>();
}

// The base of the placed widgets. With no graphic on it the object draws nothing and cannot be hit
// by the pointer, but it still gives its children a frame.
UiRect& CreateUiObject(GameObject& parent, std::string name, const UiPlace& place) {
    GameObject& obj = parent.scene().CreateObject(std::move(name), &parent.transform());
    UiRect& rect = obj.AddComponent<UiRect>();
    rect.Place(place.anchor, place.size, place.offset);
    return rect;
}

UiImage& CreateUiImage(GameObject& parent, std::string name, const UiPlace& place, Color color) {
    UiImage& image = CreateUiObject(parent, std::move(name), place).gameObject().AddComponent<UiImage>();
    image.color = color;
    return image;
}

UiText& CreateUiText(GameObject& parent, std::string name, const UiPlace& place, std::string text,
                     float fontSize) {
    UiText& label = CreateUiObject(parent, std::move(name), place).gameObject().AddComponent<UiText>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = kInk;
    return label;
}

// The face and the UiButton share one object while the label is a child. A press on the label
// still reaches the button, because UiEvents climbs from the graphic it hit to the nearest
// selectable.
UiButton& CreateUiButton(GameObject& parent, std::string name, const UiPlace& place, std::string label) {
    UiImage& face = CreateUiImage(parent, std::move(name), place, kAccent);
    // Taking the shorter side keeps the rounding the same however long the button is: 200 × 60
    // gives a radius of 18, and the label's font size below becomes 25.2.
    face.cornerRadius = std::min(place.size.x, place.size.y) * 0.3f;
    face.shadowColor = kShadow;
    GameObject& obj = face.gameObject();
    GameObject& textObj = obj.scene().CreateObject("Text", &obj.transform());
    textObj.AddComponent<UiRect>().Stretch(8);
    UiText& text = textObj.AddComponent<UiText>();
    text.text = std::move(label);
    text.fontSize = place.size.y * 0.42f;
    text.bold = true;
    text.color = kInk;
    text.shrinkToFit = true;
    UiButton& button = obj.AddComponent<UiButton>();
    button.targetGraphic = face.handle<UiGraphic>();
    return button;
}

// Lays the row out from its height. A 300 × 40 row gets a 40 × 40 box at the left, a check mark
// inset by 8, and a label 300 - 52 = 248 wide at the right with font size 22, which leaves a gap
// of 12 between box and label. The row must be wider than 1.3 times its height for the label to
// have any width.
UiToggle& CreateUiToggle(GameObject& parent, std::string name, const UiPlace& place, std::string label) {
    GameObject& obj = CreateUiObject(parent, std::move(name), place).gameObject();
    // An invisible face over the whole row, so the label takes the pointer as well as the box.
    obj.AddComponent<UiImage>().color = Color::Clear();
    const float box = place.size.y;
    UiImage& background = CreateUiImage(obj, "Background", {{0, 0.5f}, {box, box}}, kTrack);
    background.cornerRadius = box * 0.22f;
    background.outlineColor = kAccent;
    background.outlineThickness = 3;
    UiImage& check = Stretched(background.gameObject(), "Checkmark", kAccent, box * 0.2f);
    check.cornerRadius = box * 0.12f;
    UiText& text = CreateUiText(obj, "Label", {{1, 0.5f}, {place.size.x - box * 1.3f, box}}, std::move(label),
                                box * 0.55f);
    text.align = TextAlign::Left;
    UiToggle& toggle = obj.AddComponent<UiToggle>();
    toggle.targetGraphic = background.handle<UiGraphic>();
    toggle.graphic = check.handle<UiGraphic>();
    // Set once both graphics are linked, so the starting state is applied to a complete toggle.
    toggle.SetIsOnWithoutNotify(false);
    return toggle;
}

// The root spans the full height for the pointer while the visible track is thinner: a height of
// 50 gives a track of 18 with corner radius 9. The fill is a child of the track, but the handle is
// a child of the root, so it is measured against the whole slider.
UiSlider& CreateUiSlider(GameObject& parent, std::string name, const UiPlace& place) {
    GameObject& obj = CreateUiObject(parent, std::move(name), place).gameObject();
    obj.AddComponent<UiImage>().color = Color::Clear();  // the whole height takes the pointer
    const float track = place.size.y * 0.36f;
    UiImage& background = CreateUiImage(obj, "Background", {{0.5f, 0.5f}, {place.size.x, track}}, kTrack);
    background.cornerRadius = track / 2;
    // Replaces the fixed width given above: anchored to both side edges with no width of its own,
    // the track follows the slider when that is resized.
    UiRect& trackRect = *background.gameObject().GetComponent<UiRect>();
    trackRect.anchorMin.x = 0;
    trackRect.anchorMax.x = 1;
    trackRect.size.x = 0;
    UiImage& fill = Stretched(background.gameObject(), "Fill", kAccent);
    fill.cornerRadius = track / 2;
    UiImage& knob = CreateUiImage(obj, "Handle", {{0, 0.5f}, {place.size.y, 0}}, kInk);
    knob.shape = UiShape::Ellipse;
    knob.shadowColor = kShadow;
    knob.shadowOffset = {0, -3};
    UiSlider& slider = obj.AddComponent<UiSlider>();
    // The slider is given rects, not images, for these two parts. The lookups cannot return null,
    // since Stretched and CreateUiImage put a UiRect on each object they make.
    slider.fillRect = fill.gameObject().GetComponent<UiRect>()->handle<UiRect>();
    slider.handleRect = knob.gameObject().GetComponent<UiRect>()->handle<UiRect>();
    slider.targetGraphic = knob.handle<UiGraphic>();
    // Hands the slider its own starting value again now that the fill and handle are linked,
    // without notifying anyone.
    slider.SetValueWithoutNotify(slider.value());
    return slider;
}

// Both layers stretch over the root, so resizing the bar resizes them together. The fill is inset
// by 4 and its radius is smaller by the same 4, which keeps the two outlines parallel at the
// corners: a height of 24 gives radii 12 and 8. The height has to exceed 8 for the fill to keep a
// positive radius.
UiProgressBar& CreateUiProgressBar(GameObject& parent, std::string name, const UiPlace& place) {
    GameObject& obj = CreateUiObject(parent, std::move(name), place).gameObject();
    const float radius = place.size.y / 2;
    Stretched(obj, "Background", kTrack).cornerRadius = radius;
    UiImage& fill = Stretched(obj, "Fill", Color::Rgb(0x5ad18a), 4);
    fill.cornerRadius = radius - 4;
    fill.fillMethod = UiFillMethod::Horizontal;
    UiProgressBar& bar = obj.AddComponent<UiProgressBar>();
    bar.fill = fill.handle<UiImage>();
    bar.value(0);
    return bar;
}

}  // namespace engine
