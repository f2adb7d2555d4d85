#pragma once
#include <string>
#include <vector>

#include "../level/BoardFixture.h"
#include "engine/Engine.h"
#include "engine/core/Collider2D.h"
#include "support/FreshStatics.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/items/SwapGesture.h"
#include "zestora/level/BoostIcon.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/FieldGravity.h"
#include "zestora/level/Square.h"
#include "zestora/level/TargetLevel.h"
#include "zestora/system/MenuReference.h"

namespace swap_test {

using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::InitScript;
using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Items::Item;
using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Items::SwapGesture;
using Zestora::Scripts::Items::SwapMove;
using Zestora::Scripts::Level::BoostIcon;
using Zestora::Scripts::Level::BoostType;
using Zestora::Scripts::Level::FieldBoard;
using Zestora::Scripts::Level::LIMIT;
using Zestora::Scripts::Level::Square;
using Zestora::Scripts::Level::SquareTypes;

// A level in play on one scripted field (rows of cell codes, see BoardFixture.h): the controller
// in `Playing`, a wallet, the menu registry, the pieces (with their colliders) and the falling of the
// board. There is no camera, so pointer positions are world units.
class SwapWorld {
public:
    explicit SwapWorld(const std::vector<std::string>& rows, LIMIT limitType = LIMIT::MOVES, int limit = 10)
        : e(engine::EngineOptions{.seed = 7}) {
        engine::Scene& scene = e.activeScene();
        menus = &scene.CreateObject("MenuReference").AddComponent<Zestora::Scripts::System::MenuReference>();
        boostShop = &scene.CreateObject("BoostShop");
        boostShop->SetActive(false);
        menus->BoostShop = boostShop->handle();
        wallet = &scene.CreateObject("InitScript")
                      .AddComponent<InitScript>(Zestora::Scripts::Core::InitScriptSettings{});
        lm = &scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        field = &board_test::MakeBoard(e, rows);
        field->levelData = &lm->levelData;
        lm->levelData.colorLimit = 5;
        lm->levelData.limitType = limitType;
        lm->SetLimit(limit);
        // A target far out of reach keeps the level going after every turn.
        Zestora::Scripts::Level::TargetLevel target;
        target.name = "many reds";
        target.color = 0;
        target.counts = {1000};
        lm->levelData.targetObject.targets.push_back(target);
        lm->levelData.InitTargets();
        lm->fieldBoards.push_back(field->handle<FieldBoard>());
        lm->currentSubLevel = 1;
        Zestora::Scripts::Level::FieldGravity::Of(*field);
        empty = &scene.CreateObject("EmptyBoost").AddComponent<BoostIcon>();
        lm->emptyBoostIcon = empty->handle<BoostIcon>();
        e.RunFrames(1);
        lm->GameStatus = GameState::Playing;
    }
    SwapWorld(const SwapWorld&) = delete;
    SwapWorld& operator=(const SwapWorld&) = delete;

    [[nodiscard]] Item* At(int col, int row) const {
        Square* s = field->GetSquare(col, row, false);
        return s ? s->item : nullptr;
    }
    [[nodiscard]] engine::Vector2 Centre(int col, int row) const {
        return field->GetSquare(col, row, false)->transform().position().xy();
    }

    // An in-level boost button of `type`, listed with the controller's buttons; the player owns
    // `owned` of the kind.
    BoostIcon& Button(BoostType type, int owned) {
        auto& icon = e.activeScene().CreateObject("Boost").AddComponent<BoostIcon>();
        icon.type = type;
        lm->InGameBoosts.push_back(icon.handle<BoostIcon>());
        if (owned > 0) wallet->BuyBoost(type, 0, owned);
        return icon;
    }

    // A press at `at`, a drag by `by` and a release, one frame each.
    void Drag(engine::Vector2 at, engine::Vector2 by) {
        e.input().PointerDown(at);
        e.RunFrames(1);
        e.input().PointerMove(at + by);
        e.RunFrames(1);
        e.input().PointerUp(at + by);
        e.RunFrames(1);
    }
    void Press(engine::Vector2 at) {
        e.input().PointerDown(at);
        e.RunFrames(1);
    }
    void Swap(int col, int row, char direction) {
        ASSERT_TRUE(SwapGesture::Perform(e, *field, SwapMove{col, row, direction}));
    }
    // Runs until the board is still and no resolution loop runs.
    bool Settle(int maxFrames = 3000) {
        return e.RunUntil([this] { return !lm->findMatchesStarted && !lm->DragBlocked(); }, maxFrames);
    }

    // First, so that the statics are fresh before the engine is made and again after it is gone.
    testsupport::FreshStatics fresh_;
    engine::Engine e;
    LevelManager* lm = nullptr;
    InitScript* wallet = nullptr;
    Zestora::Scripts::System::MenuReference* menus = nullptr;
    engine::GameObject* boostShop = nullptr;
    BoostIcon* empty = nullptr;
    FieldBoard* field = nullptr;
};

}  // namespace swap_test
