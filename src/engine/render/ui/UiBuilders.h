#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ui/UiButton.h"
#include "engine/render/ui/UiCanvas.h"
#include "engine/render/ui/UiImage.h"
#include "engine/render/ui/UiProgressBar.h"
#include "engine/render/ui/UiRect.h"
#include "engine/render/ui/UiSlider.h"
#include "engine/render/ui/UiText.h"
#include "engine/render/ui/UiToggle.h"

namespace engine {

class GameObject;
class Scene;

// Where a new widget goes: its anchor in the parent (pivot there too), its size and an offset, in
// canvas units.
struct UiPlace {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 size{100, 100};
    Vector2 offset;
};

// Ready-made widgets with a plain look, built from the components; every part is a child object
// that can be restyled afterwards.
UiCanvas& CreateUiCanvas(Scene& scene, std::string name = "Canvas");
UiRect& CreateUiObject(GameObject& parent, std::string name, const UiPlace& place);
UiImage& CreateUiImage(GameObject& parent, std::string name, const UiPlace& place, Color color);
UiText& CreateUiText(GameObject& parent, std::string name, const UiPlace& place, std::string text,
                     float fontSize = 28);
// A rounded button with a label child "Text".
UiButton& CreateUiButton(GameObject& parent, std::string name, const UiPlace& place, std::string label);
// A box "Background" with the check mark "Background/Checkmark" and a label "Label" to its right.
UiToggle& CreateUiToggle(GameObject& parent, std::string name, const UiPlace& place, std::string label);
// A track "Background", its "Fill" and a round "Handle".
UiSlider& CreateUiSlider(GameObject& parent, std::string name, const UiPlace& place);
// A track "Background" and a "Fill" that shows the value.
UiProgressBar& CreateUiProgressBar(GameObject& parent, std::string name, const UiPlace& place);

}  // namespace engine
