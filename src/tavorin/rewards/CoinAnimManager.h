#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "tavorin/rewards/ResEffect.h"
#include "zestora/core/ICoinEffect.h"

// The scene's coin flight: one ResEffect with one coin template, flown between two objects.
class CoinAnimManager : public engine::Component, public Zestora::Scripts::Core::ICoinEffect {
public:
    static inline CoinAnimManager* THIS = nullptr;

    // Template path of the coin.
    std::string templatePath;
    engine::Handle<engine::GameObject> poolRoot;
    engine::Handle<ResEffect> resEffect;
    engine::Handle<engine::GameObject> CoinAnimPanel;
    engine::Handle<engine::GameObject> topRightTran;

    CoinAnimManager();
    ~CoinAnimManager() override;

    void Start() override;
    // `sprite`, when given, becomes the coin template path.
    void InitTemplate(const std::string* sprite);
    void PlayByCondition(engine::GameObject& startTransfrom, engine::GameObject& endTransfrom,
                         std::function<void(int)> coinNumChange, engine::GameObject& parent, int coinPlayNum);
    void PlayByCondition(engine::GameObject& from, engine::GameObject& to, engine::GameObject& parent,
                         int count, std::function<void(int)> coinNumChange) override;

private:
    engine::InstanceSlot<CoinAnimManager> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"CoinAnimManager", THIS};
};
