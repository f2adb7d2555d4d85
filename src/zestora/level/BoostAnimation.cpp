/*
 * Applies an aimed boost to the board once its effect has played. Blocks are hit before pieces,
 * because the pieces are looked up on the board that the block hits leave behind. Then the
 * controller's FindMatchDelay task is started and the effect object removes itself.
 */
#include "zestora/level/BoostAnimation.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Level {
namespace {

bool HasSpreadTarget(const LevelData& level) {
    return std::any_of(level.TargetCounters.begin(), level.TargetCounters.end(),
                       [](const TargetCounter& t) { return t.collectingAction == CollectingTypes::Spread; });
}

bool Explodable(const Items::Item& item) {
    return item.currentType != Items::ItemsTypes::MULTICOLOR &&
           item.currentType != Items::ItemsTypes::INGREDIENT;
}

// Drops nulls and repeats and keeps the first occurrence in order: {A, null, B, A} gives {A, B}.
template <class T>
std::vector<T*> Distinct(const std::vector<T*>& list) {
    std::vector<T*> out;
    for (T* x : list)
        if (x && std::find(out.begin(), out.end(), x) == out.end()) out.push_back(x);
    return out;
}

}  // namespace

void BoostAnimation::OnFinished(BoostType boostType) {
    auto* controller = Core::LevelManager::THIS;
    if (const engine::AudioClip* clip = engine().audio().FindClip("destroyPackage"))
        engine().audio().PlayOneShot(*clip);
    if (controller && square) {
        const bool spread = HasSpreadTarget(controller->levelData);
        if (boostType == BoostType::Bomb) {
            engine::Log("删除这个square的item");
            square->DestroyBlock(false, false);
            // With a spread target the aimed square is turned into a JellyBlock even when it holds
            // no piece.
            if (spread) square->SetType(SquareTypes::JellyBlock, 1, SquareTypes::NONE, 1);
            // No kind is exempt here, whereas the area boost leaves out those that Explodable
            // rejects.
            if (square->item) square->item->DestroyItem(true, true, nullptr, false, false);
        } else if (boostType == BoostType::ExplodeArea) {
            // NOTE: the 3 x 3 walk clamps at the edges and lists edge squares (and the centre piece)
            // more than once; each square and piece is hit once, so an edge block loses one layer.
            for (Square* s : Distinct(controller->GetSquareAround8(*square))) s->DestroyBlock(false, true);
            std::vector<Items::Item*> hit = Distinct(controller->GetItemsAround9(*square));
            if (spread) {
                // The squares are collected and passed on before any piece is destroyed, while
                // each piece still leads to its square. An ingredient's square is marked too,
                // although the ingredient itself is not destroyed below.
                std::vector<Square*> marked;
                for (Items::Item* item : hit)
                    if (item && item->square && item->currentType != Items::ItemsTypes::MULTICOLOR)
                        marked.push_back(item->square);
                controller->levelData.targetObject.CheckSquares(marked);
            }
            for (Items::Item* item : hit)
                if (item && Explodable(*item)) item->DestroyItem(true, true, nullptr, false, true);
        }
        // Started on the controller because this object is destroyed right after.
        controller->StartTask(controller->FindMatchDelay());
    }
    // Runs without a controller or square as well, so the effect never stays behind.
    gameObject().Destroy();
}

}  // namespace Zestora::Scripts::Level
