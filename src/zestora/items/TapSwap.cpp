#include "zestora/items/TapSwap.h"

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/core/Collider2D.h"
#include "engine/core/Physics2D.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/level/SquareTypes.h"

namespace Zestora::Scripts::Items {
namespace {

using Core::GameState;
using Core::LevelManager;

// Between the square tiles (0) and the pieces (10), so the ring frames the piece.
constexpr int kMarkOrder = 5;
constexpr float kMarkFraction = 0.96f;
constexpr float kPulsePerSecond = 5.0f;

[[nodiscard]] bool Neighbours(const Item& a, const Item& b) {
    if (!a.square || !b.square || a.GetField() != b.GetField()) return false;
    return std::abs(a.square->col - b.square->col) + std::abs(a.square->row - b.square->row) == 1;
}

// The piece can start a swap now, as a press that begins a drag requires.
[[nodiscard]] bool CanMove(const LevelManager& controller, const Item& piece) {
    if (controller.tutorialTime && !piece.tutorialUsableItem) return false;
    return !piece.destroying && !piece.falling && piece.square && piece.square->GetSubSquare()->CanGoOut();
}

}  // namespace

Item* TapSwap::picked() const {
    return picked_.get();
}
engine::GameObject* TapSwap::mark() const {
    return mark_.get();
}

void TapSwap::Awake() {
    engine::GameObject& ring = gameObject().scene().CreateObject("PickedMark", &transform());
    auto& shape = ring.AddComponent<engine::ShapeRenderer>();
    shape.kind = engine::ShapeKind::RectOutline;
    shape.color = engine::Color::Rgb(0xfff3a0);
    shape.sortingOrder = kMarkOrder;
    ring.SetActive(false);
    mark_ = ring.handle();
}

bool TapSwap::BoardTakesTaps() const {
    const LevelManager* controller = LevelManager::THIS;
    if (!controller || controller->DragBlocked() || controller->findMatchesStarted) return false;
    const GameState state = controller->gameStatus();
    return state == GameState::Playing || state == GameState::Tutorial;
}

Item* TapSwap::PieceUnderPointer() const {
    const engine::Input& input = engine().input();
    const engine::Camera* camera = engine().graphics().mainCamera;
    const engine::Vector2 point =
        camera ? camera->ScreenToWorldPoint(input.pointerPosition()) : input.pointerPosition();
    engine::Collider2D* hit = engine().physics().OverlapPoint(point, "Item");
    return hit ? hit->gameObject().GetComponent<Item>() : nullptr;
}

void TapSwap::Update() {
    const LevelManager* controller = LevelManager::THIS;
    const bool playing = controller && (controller->gameStatus() == GameState::Playing ||
                                        controller->gameStatus() == GameState::Tutorial);
    // Any move made meanwhile (a drag, a boost) ends the pick.
    if (!playing || (picked_.get() && controller->MoveID() != pickedMove_)) Pick(nullptr);
    const engine::Input& input = engine().input();
    if (input.pointerPressed()) Press();
    if (input.pointerReleased()) Release();
    boostWasActive_ = controller && controller->ActivatedBoost() != nullptr;
    ShowMark();
}

void TapSwap::Press() {
    pressed_ = {};
    // A press aimed by a boost, or one on a button, is not a tap on the board.
    if (boostWasActive_ || engine().graphics().ui().pressOnUi() || !BoardTakesTaps()) return;
    if (Item* piece = PieceUnderPointer()) pressed_ = piece->handle<Item>();
    pressPoint_ = engine().input().pointerPosition();
}

void TapSwap::Release() {
    Item* piece = pressed_.get();
    pressed_ = {};
    // The press became a drag (its swap blocks the board) or slid off the piece: not a tap.
    if (!piece || !BoardTakesTaps() || PieceUnderPointer() != piece) return;
    Tap(*piece);
}

void TapSwap::Tap(Item& piece) {
    LevelManager* controller = LevelManager::THIS;
    Item* first = picked_.get();
    if (first == &piece) {
        Pick(nullptr);
        return;
    }
    if (!first || !Neighbours(*first, piece) || !CanMove(*controller, *first) ||
        !CanMove(*controller, piece)) {
        Pick(CanMove(*controller, piece) ? &piece : nullptr);
        return;
    }
    Pick(nullptr);
    // The same swap a drag from the first piece towards the second makes (a drag's delta points
    // from the pointer back to the press).
    first->SwitchDirection(first->transform().position() - piece.transform().position());
}

void TapSwap::Pick(Item* piece) {
    picked_ = piece ? piece->handle<Item>() : engine::Handle<Item>{};
    if (const LevelManager* controller = LevelManager::THIS) pickedMove_ = controller->MoveID();
    pulse_ = 0;
}

void TapSwap::ShowMark() {
    engine::GameObject* ring = mark_.get();
    if (!ring) return;
    const Item* piece = picked_.get();
    ring->SetActive(piece != nullptr);
    if (!piece) return;
    pulse_ += engine().clock().unscaledDeltaTime() * kPulsePerSecond;
    const float width = Level::FieldBoard::SquareWidth();
    auto* shape = ring->GetComponent<engine::ShapeRenderer>();
    shape->size = {width * kMarkFraction, width * kMarkFraction};
    shape->thickness = width * (0.07f + 0.015f * std::sin(pulse_));
    shape->cornerRadius = width * 0.18f;
    ring->transform().position(piece->transform().position());
}

}  // namespace Zestora::Scripts::Items
