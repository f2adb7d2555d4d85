/*
 * Polls whether the ingredient has landed on the last square of its path, and collects it there.
 * Update calls CheckBottom, which asks AtBottom for the place and BoardInPlay for the moment, then
 * counts the piece, launches a separate flight object, removes the piece and starts the search for
 * matches. While enabled, the component also keeps the piece from being Combinable.
 */
#include "zestora/items/ItemIngredient.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/AnimateItems.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Items {
namespace {

// Height above the field's top row where the target display sits when the scene has none.
constexpr float kDisplayRise = 2.0f;

bool BoardInPlay(const Item& piece) {
    const auto* controller = Core::LevelManager::THIS;
    if (!controller) return true;
    if (controller->field() && controller->field() != piece.GetField()) return false;
    const auto state = controller->gameStatus();
    return state == Core::GameState::Playing || state == Core::GameState::PreWinAnimations ||
           controller->findMatchesStarted;
}

engine::Vector3 DisplayPosition(const Item& piece) {
    if (engine::GameObject* display = piece.engine().Find("TargetsDisplay"))
        return display->transform().position();
    engine::Vector3 at = piece.transform().position();
    if (const Level::FieldBoard* field = piece.GetField()) {
        const engine::Vector3 top = field->transform().position();
        // Only the height comes from the field: with the field at y = 3 the flight ends at y = 5,
        // straight above the piece.
        at.y = top.y + kDisplayRise;
    }
    return at;
}

}  // namespace

void ItemIngredient::OnEnable() {
    if (Item* piece = item()) piece->Combinable = false;
}

void ItemIngredient::OnDisable() {
    if (Item* piece = item()) piece->Combinable = true;
}

void ItemIngredient::Update() {
    CheckBottom();
}

bool ItemIngredient::AtBottom() const {
    const Item* piece = item();
    const Level::Square* square = piece ? piece->square : nullptr;
    const Level::FieldBoard* field = square ? square->field : nullptr;
    if (!field) return false;
    const int dc = static_cast<int>(std::lround(square->direction.x));
    // World y points up while rows count downwards, hence the sign: direction (0, -1) gives dc = 0
    // and dr = 1.
    const int dr = -static_cast<int>(std::lround(square->direction.y));
    // Without a direction the walk below would stay on one square for ever.
    if (dc == 0 && dr == 0) return false;
    for (int c = square->col + dc, r = square->row + dr; field->fieldData.InBounds(c, r); c += dc, r += dr) {
        const Level::Square* next = field->GetSquare(c, r, false);
        // Missing and NONE squares are skipped, so a hole below the last real square still leaves
        // that square the bottom.
        if (next && !next->IsNone()) return false;
    }
    return true;
}

bool ItemIngredient::CheckBottom() {
    Item* piece = item();
    if (!piece || piece->falling || piece->destroying || !piece->square || !AtBottom() ||
        !BoardInPlay(*piece))
        return false;
    Level::FieldBoard* field = piece->GetField();
    if (field && field->levelData) field->levelData->ItemCollected(*piece, field->fieldData.subLevel - 1);
    Core::LevelManager::AddScore(piece->scoreForItem);
    auto* controller = Core::LevelManager::THIS;
    if (controller) controller->CheckStars();

    auto& flightObject = gameObject().scene().CreateObject("IngredientFlight");
    flightObject.transform().position(piece->transform().position());
    auto& flight = flightObject.AddComponent<Level::AnimateItems>();
    flight.target = true;
    flight.Fly(DisplayPosition(*piece), kFlightSeconds);

    // Cut only after DisplayPosition, which reaches the field through the square, and before
    // FindMatches, so the search meets an empty square.
    piece->square->item = nullptr;
    piece->square = nullptr;
    piece->gameObject().Destroy();
    // The gap it leaves is refilled by the usual turn resolution.
    if (controller) controller->FindMatches();
    return true;
}

}  // namespace Zestora::Scripts::Items
