#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/PieceEffects.h"

namespace Zestora::Scripts::Core {

void LevelManager::StripedShow(engine::GameObject& obj, bool horrizontal) {
    constexpr float kShowSeconds = 1.f;
    engine::GameObject* effect =
        Items::PieceEffects::Spawn(engine(), stripesEffect, obj.transform().position(), kShowSeconds);
    if (!effect) return;
    // A quarter turn about the back axis stands the horizontal stripe upright.
    effect->transform().rotation(horrizontal ? 0.f : -90.f);
}

}  // namespace Zestora::Scripts::Core
