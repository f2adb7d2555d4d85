/*
 * Gathers stateless helpers for special-piece effects: tests on a piece, sounds and short-lived
 * objects, removal, and access to the level and its resolution loop. Nothing is kept between
 * calls; the controller is looked up through LevelManager::THIS each time it is needed. Where a
 * clip, template or controller is missing, the helper that wants it does nothing or returns null.
 */
#include "zestora/items/PieceEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Items {

bool PieceEffects::IsExplodable(const Item& item) {
    return item.currentType != ItemsTypes::MULTICOLOR && item.currentType != ItemsTypes::INGREDIENT;
}

bool PieceEffects::OnJelly(const Item* item) {
    return item && item->square && item->square->type == Level::SquareTypes::JellyBlock;
}

void PieceEffects::PlaySound(engine::Engine& engine, std::string_view clip) {
    if (const engine::AudioClip* c = engine.audio().FindClip(clip)) engine.audio().PlayOneShot(*c);
}

engine::GameObject* PieceEffects::Spawn(engine::Engine& engine, std::string_view path,
                                        engine::Vector3 position, float lifetime) {
    if (!engine.HasTemplate(path)) return nullptr;
    engine::GameObject* object = engine.Instantiate(path);
    if (!object) return nullptr;
    object->transform().position(position);
    // The callback holds a handle, not the pointer, so an object destroyed before its lifetime
    // ends is simply skipped.
    engine.tweens().DelayedCall(lifetime, [h = object->handle()] {
        if (engine::GameObject* o = h.get()) o->Destroy();
    });
    return object;
}

void PieceEffects::RemoveWithoutEffect(Item& item) {
    // Set before EndDestroy, so code testing the flag during the removal already sees the piece as
    // going.
    item.destroying = true;
    item.EndDestroy(true, true);
}

void PieceEffects::FindMatches() {
    if (auto* controller = Core::LevelManager::THIS) controller->FindMatches();
}

Level::LevelData* PieceEffects::LevelOf(const Item& item) {
    if (const Level::FieldBoard* field = item.GetField(); field && field->levelData) return field->levelData;
    // Null when neither field nor controller supplies a level, so callers must check.
    return Core::LevelManager::THIS ? &Core::LevelManager::THIS->levelData : nullptr;
}

std::vector<Level::Square*> PieceEffects::Distinct(const std::vector<Level::Square*>& squares) {
    // A linear search keeps first-seen order: {B, null, A, B} gives {B, A}.
    std::vector<Level::Square*> result;
    for (Level::Square* s : squares)
        if (s && std::find(result.begin(), result.end(), s) == result.end()) result.push_back(s);
    return result;
}

}  // namespace Zestora::Scripts::Items
