/*
 * Reports what a player can see and press, as a list of objects, as JSON or as a file. Look does
 * the work in order: it gathers world objects with colliders, then the canvases' widgets, and
 * finally tests whether a press at each object's centre would arrive. That last step needs the
 * complete widget list, because a widget can cover an object found earlier. World and canvas
 * positions are both converted to screen pixels, so the results can be compared. They hold raw
 * pointers into the scenes and are a snapshot, to be used before the scenes change.
 */
#include "app/UiObjects.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/ui/UiCanvas.h"
#include "engine/render/ui/UiGraphic.h"
#include "engine/render/ui/UiSelectable.h"
#include "engine/render/ui/UiText.h"
#include "zestora/items/Item.h"
#include "zestora/level/Square.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/map/MapLevel.h"
#include "zestora/system/MenuReference.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::UiNode;
using engine::Vector2;

// Group alpha below which a widget counts as faded out.
constexpr float kFadedOut = 0.01f;

// What one look at the screen found: the canvases' widgets in drawing order, and the objects.
struct Scan {
    // Runs from back to front; HitAt depends on this order to find the topmost widget.
    std::vector<UiNode> nodes;
    std::vector<UiObject> objects;
};

void ForEachLiveObject(engine::Engine& engine, const std::function<void(GameObject&)>& fn) {
    // The persistent scene is included because objects that outlive a scene change can also be on
    // screen.
    for (engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        scene->ForEachObject([&fn](GameObject& object) {
            // An object marked as destroyed can still be listed by its scene, so it is skipped
            // explicitly.
            if (!object.destroyed() && object.activeInHierarchy()) fn(object);
        });
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    // Climbs to the root and puts each parent's name in front, giving a path such as
    // "Canvas/Panel/Buy".
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

bool IsBelow(const GameObject& object, const GameObject& ancestor) {
    // The walk starts at the object itself, so an object counts as below itself. Reaches and
    // TextOf both rely on that.
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// The nearest enabled selectable on the object or above it, up to its canvas: what a press on it works.
engine::UiSelectable* SelectableOf(const GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        // A disabled selectable does not end the search; the next one on the object or above it
        // can still match.
        for (engine::UiSelectable* s : t->gameObject().GetComponents<engine::UiSelectable>())
            if (s->enabled()) return s;
        // Tested after the object's own selectables, so one placed on the canvas object itself is
        // still found.
        if (t->gameObject().GetComponent<engine::UiCanvas>()) break;
    }
    return nullptr;
}

// Needs at least one point, since the first one seeds the limits; the callers pass four corners.
Rect Bounds(const std::vector<Vector2>& points) {
    float left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const Vector2 p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

bool OnScreen(const Rect& r, Vector2 screen) {
    // Partly visible is enough. With x = -10 and a width of 20 a rectangle counts, but with x =
    // -20 its right edge is at 0 and it does not. Slivers of half a pixel or less are ignored.
    return r.w > 0.5f && r.h > 0.5f && r.x < screen.x && r.y < screen.y && r.x + r.w > 0 && r.y + r.h > 0;
}

Rect ScreenRect(const engine::Graphics& graphics, const engine::UiFrame& frame) {
    const Rect& r = frame.rect;
    std::vector<Vector2> corners;
    // All four corners are converted, because in a turned frame any of them can be the outermost.
    for (const Vector2 local :
         {Vector2{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}})
        corners.push_back(graphics.CanvasToScreen(frame.ToCanvas(local)));
    return Bounds(corners);
}

std::vector<engine::UiCanvas*> CanvasesInDrawingOrder(engine::Engine& engine) {
    std::vector<engine::UiCanvas*> canvases;
    ForEachLiveObject(engine, [&canvases](GameObject& object) {
        if (auto* canvas = object.GetComponent<engine::UiCanvas>(); canvas && canvas->enabled())
            canvases.push_back(canvas);
    });
    // Layer decides first, then order. The sort is stable, so canvases equal in both keep the
    // order in which they were found and the result does not vary between calls.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto* a, const auto* b) {
        return a->sortingLayer != b->sortingLayer ? a->sortingLayer < b->sortingLayer
                                                  : a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

// A button shows its labels' words; anything else its own text.
std::string TextOf(const GameObject& object, bool pressable, const std::vector<UiNode>& nodes) {
    if (const auto* own = object.GetComponent<engine::UiText>()) return own->text;
    if (!pressable) return {};
    std::string text;
    // Joins the non-empty labels below the object in drawing order with spaces: "Buy" and "5"
    // become "Buy 5".
    for (const UiNode& node : nodes) {
        const auto* label = dynamic_cast<const engine::UiText*>(node.graphic);
        if (!label || label->text.empty() || !IsBelow(label->gameObject(), object)) continue;
        text += (text.empty() ? "" : " ") + label->text;
    }
    return text;
}

void AddWidgets(engine::Engine& engine, Scan& scan) {
    const engine::Graphics& graphics = engine.graphics();
    // Every canvas is collected before any widget is described, because TextOf looks for labels in
    // the whole list.
    for (const engine::UiCanvas* canvas : CanvasesInDrawingOrder(engine))
        canvas->Collect(graphics, scan.nodes);
    const Vector2 screen = graphics.camera().viewportSize;
    std::vector<const GameObject*> seen;
    for (const UiNode& node : scan.nodes) {
        GameObject& object = node.graphic->gameObject();
        // An object can own several graphics but is reported once; its first graphic that is not
        // faded out supplies the rectangle and the state.
        if (node.alpha < kFadedOut || std::find(seen.begin(), seen.end(), &object) != seen.end()) continue;
        seen.push_back(&object);
        const Rect rect = ScreenRect(graphics, node.frame);
        if (!OnScreen(rect, screen)) continue;
        // A label inside a button finds that button here, so it is reported as pressable too and
        // shares the button's state.
        const engine::UiSelectable* selectable = SelectableOf(object);
        UiObject found{&object, object.name(), PathOf(object)};
        found.pressable = selectable != nullptr;
        // The node's own flag has to hold in both cases. Beyond that a widget with a selectable
        // follows the selectable, while a plain one counts as enabled if it stops the pointer.
        found.enabled =
            node.interactable && (selectable ? selectable->IsInteractable() : node.blocksRaycasts);
        found.text = TextOf(object, found.pressable, scan.nodes);
        found.rect = rect;
        found.centre = graphics.CanvasToScreen(node.frame.CanvasCenter());
        scan.objects.push_back(std::move(found));
    }
}

// A world object takes taps when it has a collider and is not part of the board (its squares and
// pieces are worked by swaps).
bool TapTarget(const GameObject& object) {
    const auto* collider = object.GetComponent<engine::Collider2D>();
    return collider && collider->enabled() && !object.GetComponent<Zestora::Scripts::Level::Square>() &&
           !object.GetComponent<Zestora::Scripts::Items::Item>();
}

bool WorldEnabled(const GameObject& object) {
    namespace Map = Zestora::Scripts::MapScripts;
    const auto* level = object.GetComponent<Map::MapLevel>();
    // Map levels are the one kind of target with extra conditions; other tap targets count as
    // enabled.
    if (!level) return true;
    const auto* menus = Zestora::Scripts::System::MenuReference::THIS;
    // A level can be tapped when it is unlocked, map clicks are on and no menu is showing. A
    // missing menu object counts as no menu showing.
    return !level->IsLocked && Map::LevelsMap::GetIsClickEnabled() && !(menus && menus->MeneShow());
}

void AddWorldTargets(engine::Engine& engine, Scan& scan) {
    const engine::Camera* camera = engine.graphics().mainCamera;
    // Without a main camera world positions cannot be turned into pixels, so no world objects are
    // reported.
    if (!camera) return;
    const Vector2 screen = engine.graphics().camera().viewportSize;
    ForEachLiveObject(engine, [&](GameObject& object) {
        if (!TapTarget(object)) return;
        const auto& c = *object.GetComponent<engine::Collider2D>();
        // A circle is treated as the square around it. A box of size (2, 1) with offset (0, 0.5)
        // has half sizes (1, 0.5) and corners from (-1, 0) to (1, 1), before the object's
        // transform is applied.
        const Vector2 half =
            c.shape == engine::ColliderShape::Circle ? Vector2{c.radius, c.radius} : c.size * 0.5f;
        std::vector<Vector2> corners;
        for (const Vector2 k : {Vector2{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
            const Vector2 local = c.offset + Vector2{half.x * k.x, half.y * k.y};
            corners.push_back(
                camera->WorldToScreenPoint(object.transform().TransformPoint({local.x, local.y, 0}).xy()));
        }
        UiObject found{&object, object.name(), PathOf(object)};
        found.rect = Bounds(corners);
        if (!OnScreen(found.rect, screen)) return;
        found.world = found.pressable = true;
        found.enabled = WorldEnabled(object);
        if (const auto* text = object.GetComponentInChildren<engine::TextRenderer>()) found.text = text->text;
        // Taken from the collider and not from the object's position, because an offset can move
        // the tappable area away from it.
        found.centre = camera->WorldToScreenPoint(c.WorldCenter());
        scan.objects.push_back(std::move(found));
    });
}

// The topmost widget that takes the pointer at a canvas point, as the UI's own routing finds it.
const UiNode* HitAt(const std::vector<UiNode>& nodes, Vector2 canvasPoint) {
    // Searches from the end, as the last widget drawn is on top. Widgets that let the pointer
    // through are passed over, so a visible but non-blocking layer does not count as cover.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->graphic->raycastTarget && it->blocksRaycasts && it->frame.Contains(canvasPoint)) return &*it;
    return nullptr;
}

// Whether a press at the object's centre reaches it: the centre is on screen, nothing covers it
// there and it is enabled.
bool Reaches(engine::Engine& engine, const Scan& scan, const UiObject& object) {
    const Vector2 screen = engine.graphics().camera().viewportSize;
    const Vector2 at = object.centre;
    // The right and bottom limits are exclusive: on a screen 540 wide, x = 539 is inside and x =
    // 540 is not.
    if (!object.enabled || at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y) return false;
    const UiNode* hit = HitAt(scan.nodes, engine.graphics().ScreenToCanvas(object.centre));
    if (object.world) {
        const engine::Camera* camera = engine.graphics().mainCamera;
        const auto* collider = object.object->GetComponent<engine::Collider2D>();
        // For a world object any blocking widget at that point is in the way. The overlap test
        // then makes sure that the centre really falls inside the collider.
        return !hit && camera && collider &&
               collider->OverlapPoint(camera->ScreenToWorldPoint(object.centre));
    }
    if (!hit) return false;
    const GameObject& hitObject = hit->graphic->gameObject();
    // Something that cannot be pressed is reached when the hit is the object itself or one of its
    // children.
    if (!object.pressable) return IsBelow(hitObject, *object.object);
    const engine::UiSelectable* selectable = SelectableOf(hitObject);
    // Compares selectables and not objects, so a press that lands on a button's label or icon
    // still counts as reaching the button.
    return hit->interactable && selectable && selectable == SelectableOf(*object.object) &&
           selectable->IsInteractable();
}

Scan Look(engine::Engine& engine) {
    Scan scan;
    AddWorldTargets(engine, scan);
    AddWidgets(engine, scan);
    // Runs after both gathering steps; done earlier, it would miss widgets that cover the object.
    for (UiObject& object : scan.objects) object.reachable = Reaches(engine, scan, object);
    return scan;
}

double Tenth(float v) {
    // Computed in double so that the JSON stays short: 12.34 becomes 12.3, where a float widened
    // later would print a long tail of digits.
    return std::round(static_cast<double>(v) * 10) / 10;
}

}  // namespace

std::vector<UiObject> VisibleUiObjects(engine::Engine& engine) {
    return Look(engine).objects;
}

bool NamesObject(const UiObject& object, std::string_view nameOrPath) {
    if (nameOrPath.empty()) return false;
    if (object.name == nameOrPath || object.path == nameOrPath) return true;
    const std::string_view path = object.path;
    // A partial path must contain a slash and begin at a name boundary. For "Canvas/Panel/Buy",
    // "Panel/Buy" matches but "nel/Buy" does not, as the character before it is not a slash. The
    // size check keeps that index from going below zero.
    return nameOrPath.find('/') != std::string_view::npos && path.size() > nameOrPath.size() &&
           path.ends_with(nameOrPath) && path[path.size() - nameOrPath.size() - 1] == '/';
}

nlohmann::json UiObjectsJson(engine::Engine& engine) {
    nlohmann::json objects = nlohmann::json::array();
    for (const UiObject& o : VisibleUiObjects(engine)) {
        objects.push_back({{"name", o.name},
                           {"path", o.path},
                           {"text", o.text},
                           {"enabled", o.enabled},
                           {"reachable", o.reachable},
                           {"pressable", o.pressable},
                           {"world", o.world},
                           {"rect",
                            {{"x", Tenth(o.rect.x)},
                             {"y", Tenth(o.rect.y)},
                             {"w", Tenth(o.rect.w)},
                             {"h", Tenth(o.rect.h)}}}});
    }
    const Vector2 screen = engine.graphics().camera().viewportSize;
    // The screen size goes with the list so that a reader can relate the pixel rectangles to it.
    return {{"screen", {{"width", screen.x}, {"height", screen.y}}}, {"objects", std::move(objects)}};
}

bool WriteUiDump(engine::Engine& engine, const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file);
    out << UiObjectsJson(engine).dump(2) << '\n';
    // Closing before the check matters: buffered text may be written only now, so a full disk
    // shows up here. A file that failed to open also leaves the stream in a failed state, so one
    // test covers both, and error is set just in that case.
    out.close();
    if (out) return true;
    error = "cannot write " + file.string();
    return false;
}

}  // namespace app
