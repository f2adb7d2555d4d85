/*
 * Turns the pointer's state into hover, press, drag and click calls on selectables, once per
 * BeforeUpdate. Process lists the graphics of all registered canvases in drawing order and looks
 * for the topmost one under the pointer. It remembers the selectable a press began on until that
 * press ends, so drags and the release go to it wherever the pointer is by then.
 */
#include "engine/render/ui/UiEvents.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/ui/UiGraphic.h"
#include "engine/render/ui/UiSelectable.h"

namespace engine {
namespace {

// The nearest enabled selectable on the object or above it, up to its canvas.
UiSelectable* SelectableOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (UiSelectable* s : t->gameObject().GetComponents<UiSelectable>())
            if (s->enabled()) return s;
        if (t->gameObject().GetComponent<UiCanvas>()) break;
    }
    return nullptr;
}

}  // namespace

void UiEvents::AddCanvas(UiCanvas* canvas, Engine& engine) {
    // Adding a canvas twice has no effect, and the hook is installed with the first canvas only,
    // so Process runs once per update however many there are.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
    if (hookInstalled_) return;
    hookInstalled_ = true;
    engine.AddHook(Engine::Hook::BeforeUpdate,
                   [&engine] { engine.graphics().ui().Process(engine.input(), engine.graphics()); });
}

void UiEvents::RemoveCanvas(UiCanvas* canvas) {
    std::erase(canvases_, canvas);
}

void UiEvents::CollectNodes(const Graphics& graphics) {
    nodes_.clear();
    auto sorted = canvases_;
    // Sorts a copy, leaving canvases_ in the order they were added. The sort is stable, so with
    // equal layer and order the canvas added later ends up on top.
    std::stable_sort(sorted.begin(), sorted.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->sortingLayer != b->sortingLayer ? a->sortingLayer < b->sortingLayer
                                                  : a->sortingOrder < b->sortingOrder;
    });
    for (const UiCanvas* canvas : sorted) canvas->Collect(graphics, nodes_);
}

UiEvents::Hit UiEvents::HitAt(Vector2 canvasPoint) const {
    // Goes backwards because what is drawn last lies on top. The first graphic that accepts the
    // pointer ends the search even without a selectable, so a plain panel shields the buttons
    // beneath it.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts || !it->frame.Contains(canvasPoint)) continue;
        Hit hit{it->graphic, SelectableOf(it->graphic->gameObject()), false};
        hit.interactable = hit.selectable && it->interactable && hit.selectable->IsInteractable();
        return hit;
    }
    return {};
}

void UiEvents::SetHovered(UiSelectable* selectable) {
    UiSelectable* old = hovered_.get();
    if (old == selectable) return;
    if (old) old->hovered_ = false;
    hovered_ = selectable ? selectable->handle<UiSelectable>() : Handle<UiSelectable>{};
    if (selectable) selectable->hovered_ = true;
}

void UiEvents::Process(const Input& input, const Graphics& graphics) {
    // Holds through the frame of the release and is cleared on the next one, so the release still
    // counts as part of a press on the UI.
    if (!input.pointerHeld() && !input.pointerReleased()) pressOnUi_ = false;
    CollectNodes(graphics);
    const Vector2 at = graphics.ScreenToCanvas(input.pointerPosition());
    const Hit here = HitAt(at);
    overUi_ = here.graphic != nullptr;
    SetHovered(here.selectable);
    if (input.pointerPressed()) {
        // Looks up where the press happened, not where the pointer is now, as it may have moved
        // since.
        const Vector2 downAt = graphics.ScreenToCanvas(input.pointerPressPosition());
        const Hit down = HitAt(downAt);
        pressOnUi_ = down.graphic != nullptr;
        if (down.interactable) {
            pressed_ = down.selectable->handle<UiSelectable>();
            down.selectable->pressed_ = true;
            down.selectable->OnPointerDown(downAt);
        }
        return;
    }
    // A held press keeps dragging even off the widget. If the selectable stops being interactable
    // meanwhile, drags pause but the press lasts until the pointer is let go.
    UiSelectable* pressed = pressed_.get();
    if (!pressed) return;
    if (input.pointerReleased()) {
        Release(*pressed, here, at);
    } else if (input.pointerHeld() && pressed->IsInteractable()) {
        pressed->OnDrag(at);
    } else if (!input.pointerHeld()) {
        Release(*pressed, {}, at);  // the press ended without a release we saw: no click
    }
}

void UiEvents::Release(UiSelectable& selectable, const Hit& here, Vector2 at) {
    // The press is forgotten before any callback runs, and the click is decided before OnPointerUp
    // can change anything. It needs the release to land on the same selectable while that is
    // interactable.
    pressed_ = {};
    selectable.pressed_ = false;
    const bool click = here.selectable == &selectable && here.interactable;
    // Up before click, so a click that tears the UI down finds the press already finished.
    selectable.OnPointerUp(at);
    if (click) selectable.OnClick();
}

}  // namespace engine
