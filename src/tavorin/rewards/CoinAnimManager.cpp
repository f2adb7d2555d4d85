/*
 * Puts a ResEffect behind the ICoinEffect interface. Construction publishes the object, Start
 * hands the effect its pool root and coin template, and PlayByCondition then turns two scene
 * objects into points for a flight.
 */
#include "tavorin/rewards/CoinAnimManager.h"

#include <vector>

#include "engine/core/RunStatics.h"
#include "engine/log/Log.h"

using Zestora::Scripts::Core::ICoinEffect;

CoinAnimManager::CoinAnimManager() {
    engine::Publish(ICoinEffect::instance, this);
}

CoinAnimManager::~CoinAnimManager() {
    // The test keeps an older manager's destruction from clearing the pointer of a newer one that
    // has since published itself.
    if (ICoinEffect::instance == this) ICoinEffect::instance = nullptr;
}

void CoinAnimManager::Start() {
    InitTemplate(nullptr);
}

void CoinAnimManager::InitTemplate(const std::string* sprite) {
    if (sprite) templatePath = *sprite;
    if (engine::GameObject* root = poolRoot.get()) root->SetActive(false);
    // The list has one entry, which is why flights below use coin type 0.
    const std::vector<std::string> templates{templatePath};
    if (ResEffect* effect = resEffect.get()) effect->Init(poolRoot.get(), &templates);
}

void CoinAnimManager::PlayByCondition(engine::GameObject& startTransfrom, engine::GameObject& endTransfrom,
                                      std::function<void(int)> coinNumChange, engine::GameObject& parent,
                                      int coinPlayNum) {
    ResEffect* effect = resEffect.get();
    if (!effect || !coinNumChange) {
        // The counter is not called on this path, so a caller waiting for its 0 or 1 gets neither.
        engine::Log("CoinAnimManager: no effect or no coin counter, flight skipped");
        return;
    }
    effect->Play(
        0, ResEffect::PointOf(startTransfrom), ResEffect::PointOf(endTransfrom), coinPlayNum,
        [coinNumChange = std::move(coinNumChange)](int n) { coinNumChange(n); }, &parent);
}

void CoinAnimManager::PlayByCondition(engine::GameObject& from, engine::GameObject& to,
                                      engine::GameObject& parent, int count,
                                      std::function<void(int)> coinNumChange) {
    PlayByCondition(from, to, std::move(coinNumChange), parent, count);
}
