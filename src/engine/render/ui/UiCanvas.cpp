/*
 * Flattens the object tree under a canvas into a list of graphics, each with its final frame and
 * the combined state of the groups above it. Draw uses the list front to back, and UiEvents calls
 * the same Collect for hit testing, so what is seen and what is hit agree. A canvas is known to
 * UiEvents only between OnEnable and OnDisable. FindUiFrame works out the same frames for a single
 * object without walking the whole tree.
 */
#include "engine/render/ui/UiCanvas.h"

#include "engine/Engine.h"
#include "engine/render/ui/UiGraphic.h"
#include "engine/render/ui/UiGroup.h"
#include "engine/render/ui/UiRect.h"

namespace engine {
namespace {

// A child's frame: by its UiRect, or filling the parent (moved, turned and scaled by its transform).
UiFrame ChildFrame(const GameObject& child, const UiFrame& parent) {
    if (const UiRect* rect = child.GetComponent<UiRect>()) return rect->FrameIn(parent);
    const Transform& t = child.transform();
    const Vector3 p = t.localPosition(), s = t.localScale();
    const Vector2 center = parent.rect.Center();
    // Centred on the child's own origin, so it turns and scales about its middle: a 200 × 100
    // parent gives {-100, -50, 200, 100}.
    const Rect own{-parent.rect.w / 2, -parent.rect.h / 2, parent.rect.w, parent.rect.h};
    return parent.Child({center.x + p.x, center.y + p.y}, t.localRotation(), {s.x, s.y}, own);
}

// Takes the state by value, so a group affects its own object and everything below but not its
// siblings. Alphas multiply (0.5 inside 0.5 gives 0.25), and a flag switched off above cannot be
// switched on again below. An inactive object drops its whole subtree, a disabled graphic only
// itself.
void Visit(const GameObject& object, const UiFrame& frame, UiNode state, std::vector<UiNode>& out) {
    if (!object.activeSelf()) return;
    if (const UiGroup* group = object.GetComponent<UiGroup>(); group && group->enabled()) {
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    state.frame = frame;
    for (UiGraphic* graphic : object.GetComponents<UiGraphic>()) {
        if (!graphic->enabled()) continue;
        state.graphic = graphic;
        out.push_back(state);
    }
    for (const Transform* child : object.transform().children()) {
        const GameObject& c = child->gameObject();
        // Checked whether or not the nested canvas is enabled: while it is disabled, its subtree
        // is not drawn by the outer canvas either.
        if (c.GetComponent<UiCanvas>()) continue;
        Visit(c, ChildFrame(c, frame), state, out);
    }
}

}  // namespace

UiFrame UiCanvas::RootFrame(const Graphics& graphics) {
    UiFrame root;
    root.rect = graphics.CanvasRect();
    return root;
}

void UiCanvas::Collect(const Graphics& graphics, std::vector<UiNode>& out) const {
    Visit(gameObject(), RootFrame(graphics), UiNode{}, out);
}

void UiCanvas::Draw(DrawList& list, const Graphics& graphics) {
    DrawSettings settings = list.settings();
    settings.space = DrawSpace::Screen;
    nodes_.clear();
    Collect(graphics, nodes_);
    for (const UiNode& node : nodes_) {
        // Set again for each node, so settings changed by one graphic do not carry over to the
        // next.
        list.settings(settings);
        UiDrawContext context{list, graphics, node.alpha};
        node.graphic->DrawUi(context, node.frame);
    }
    list.settings(settings);
}

void UiCanvas::OnEnable() {
    Renderer::OnEnable();
    engine().graphics().ui().AddCanvas(this, engine());
}

void UiCanvas::OnDisable() {
    engine().graphics().ui().RemoveCanvas(this);
    Renderer::OnDisable();
}

UiCanvas* FindUiCanvas(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (UiCanvas* canvas = t->gameObject().GetComponent<UiCanvas>()) return canvas;
    return nullptr;
}

// Climbs to the canvas first, then applies the frames from the outermost object inwards, since
// each needs its parent's. The canvas object stays out of the chain, so asking for its own frame
// gives the root frame.
std::optional<UiFrame> FindUiFrame(const GameObject& object) {
    std::vector<const GameObject*> chain;
    const UiCanvas* canvas = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if ((canvas = t->gameObject().GetComponent<UiCanvas>())) break;
        chain.push_back(&t->gameObject());
    }
    if (!canvas) return std::nullopt;
    UiFrame frame = UiCanvas::RootFrame(canvas->engine().graphics());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(**it, frame);
    return frame;
}

}  // namespace engine
