/*
 * Builds pieces and switches their kind. Create lays out the object, links it with its square and
 * hands over to SetType, which sets currentType, finds or adds the matching kind component and
 * leaves just that one enabled; GetKind later looks it up by the same two facts. A later change
 * takes two steps: NextType stores the coming kind and ChangeType applies it. The square link is
 * also the way to the field, so GetField gives null once OnDestroy has cut it.
 */
#include "zestora/items/Item.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Collider2D.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/task/Waits.h"
#include "zestora/core/DebugSettings.h"
#include "zestora/items/ItemIngredient.h"
#include "zestora/items/ItemMarmalade.h"
#include "zestora/items/ItemMulticolor.h"
#include "zestora/items/ItemPackage.h"
#include "zestora/items/ItemShuiPingZi.h"
#include "zestora/items/ItemSimple.h"
#include "zestora/items/ItemSpiral.h"
#include "zestora/items/ItemStriped.h"
#include "zestora/items/itemTimeBomb.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Items {
namespace {

// Adds the kind component for `type` when the piece has none yet.
ItemKind& EnsureKind(engine::GameObject& object, ItemsTypes type) {
    // A kind the piece had before is still attached, merely disabled, so turning back reuses it
    // instead of adding a second one.
    for (ItemKind* kind : object.GetComponents<ItemKind>())
        if (kind->Handles(type)) return *kind;
    switch (type) {
        case ItemsTypes::MULTICOLOR:
            return object.AddComponent<ItemMulticolor>();
        case ItemsTypes::MARMALADE:
            return object.AddComponent<ItemMarmalade>();
        case ItemsTypes::PACKAGE:
            return object.AddComponent<ItemPackage>();
        case ItemsTypes::VERTICAL_STRIPED:
        case ItemsTypes::HORIZONTAL_STRIPED:
            return object.AddComponent<ItemStriped>();
        case ItemsTypes::INGREDIENT:
            return object.AddComponent<ItemIngredient>();
        case ItemsTypes::SPIRAL:
            return object.AddComponent<ItemSpiral>();
        case ItemsTypes::ShuiPingZi:
            return object.AddComponent<ItemShuiPingZi>();
        case ItemsTypes::TimeBomb:
            return object.AddComponent<itemTimeBomb>();
        default:
            return object.AddComponent<ItemSimple>();
    }
}

}  // namespace

Item::Item() : instanceID(nextInstanceID_++) {}

Item::~Item() {
    // OnDestroy may have cleared square by now, so the field is remembered separately; the handle
    // gives null when the field went first.
    if (Level::FieldBoard* field = listedOn_.get()) field->UnlistPiece(*this);
}

Item& Item::Create(Level::Square& square, int color, ItemsTypes type, engine::Transform* parent) {
    if (!parent) parent = square.field ? &square.field->transform() : square.transform().parent();
    auto& object = square.gameObject().scene().CreateObject("Item", parent);
    object.layer("Item");
    object.transform().position(square.transform().position());
    // The pointer and the blast queries find pieces by this box; it stays inside the piece's
    // square so a line to a diagonal neighbour does not graze the pieces beside it.
    const float side = Level::FieldBoard::SquareWidth() * kColliderFraction;
    engine::Collider2D::Box(object, {side, side});
    // Touches and the neighbourhood line queries find pieces by this circle on the "Item" layer.
    engine::Collider2D::Circle(object, Level::FieldBoard::SquareWidth() * 0.4f);
    auto& item = object.AddComponent<Item>();
    // A piece put under some other parent is not listed, and its listedOn_ stays empty, so the
    // destructor has nothing to take off.
    if (square.field && parent == &square.field->transform()) {
        square.field->ListPiece(item);
        item.listedOn_ = square.field->handle<Level::FieldBoard>();
    }
    item.color = color;
    item.square = &square;
    square.item = &item;
    // Runs last, so a kind component that starts up here finds colour and square already set.
    item.SetType(type);
    return item;
}

void Item::OnDestroy() {
    // The square may already hold another piece, whose link must stay.
    if (square && square->item == this) square->item = nullptr;
    square = nullptr;
}

void Item::NextType(ItemsTypes value) {
    if (Core::DebugSettings::Load(engine().assets()).BonusCombinesShowLog) {
        engine::Log("set next " + std::string(ItemsTypesName(value)) + " " + std::to_string(instanceID));
    }
    nextType = value;
}

void Item::ChangeType(std::function<void(Item*)> callback, bool dontDestroy, bool /*destroyBlock*/) {
    if (nextType == ItemsTypes::NONE) return;
    // NOTE: the change itself happens at once, so the board reads the new kind in the same frame;
    // the task leaves room for the transformation animation the renderer will play.
    auto routine = [](Item* self, std::function<void(Item*)> done, bool keep) -> engine::Task {
        self->SetType(self->nextType);
        // Cleared before the callback, so the callback sees a finished change and may set a
        // further nextType without it being wiped.
        self->nextType = ItemsTypes::NONE;
        self->dontDestroyForThisCombine = keep;
        self->anim.SetTrigger("change");
        if (done) done(self);
        co_return;
    };
    // Passed as arguments because a coroutine keeps its parameters in its frame, while captures
    // would live in the lambda object and end with this call.
    StartTask(routine(this, std::move(callback), dontDestroy));
}

void Item::SetType(ItemsTypes type) {
    currentType = type;
    ItemKind& active = EnsureKind(gameObject(), type);
    // Disabling can have effects of its own: leaving the ingredient kind makes the piece
    // Combinable again.
    for (ItemKind* kind : gameObject().GetComponents<ItemKind>())
        if (kind != &active) kind->enabled(false);
    active.enabled(true);
}

void Item::GenColor() {
    Level::FieldBoard* field = GetField();
    const int colors = field && field->levelData ? field->levelData->colorLimit : 4;
    color = engine().random().game.Range(0, colors);
    if (field && field->levelData) field->levelData->SetItemTarget(*this);
}

void Item::Hide(bool hide) {
    gameObject().SetActive(!hide);
}

void Item::Check(Item* item1, Item* item2) {
    if (ItemKind* kind = GetKind()) kind->Check(item1, item2);
}

engine::Task Item::DirectionAnimation(std::function<void()> callback) {
    anim.SetTrigger("direction");
    co_await engine::NextFrame{};
    if (callback) callback();
}

engine::Vector3 Item::GetMousePosition() const {
    const engine::Vector2 screen = engine().input().pointerPosition();
    // With no main camera the screen point is returned unconverted.
    if (const engine::Camera* camera = engine().graphics().mainCamera)
        return camera->ScreenToWorldPoint(screen);
    return screen;
}

ItemKind* Item::GetKind() const {
    // Handles alone is not enough, since kinds from earlier types stay attached but disabled; a
    // piece whose type was never set gives null.
    for (ItemKind* kind : gameObject().GetComponents<ItemKind>())
        if (kind->enabled() && kind->Handles(currentType)) return kind;
    return nullptr;
}

Level::FieldBoard* Item::GetField() const {
    return square ? square->field : nullptr;
}

}  // namespace Zestora::Scripts::Items
