#pragma once
#include <string>
#include <vector>

#include "../level/BoardFixture.h"
#include "engine/Engine.h"
#include "engine/core/Collider2D.h"
#include "engine/core/GameObject.h"
#include "support/FreshStatics.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace effects_test {

using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Items::Item;
using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::FieldBoard;
using Zestora::Scripts::Level::Square;
using Zestora::Scripts::Level::SquareTypes;

// A headless controller with one scripted field of fixed pieces (rows of cell codes: ".0" a red
// piece, ".1H" a horizontal striped piece of colour 1, ".M" a colour bomb, "jM" one on jelly).
class EffectWorld {
public:
    explicit EffectWorld(const std::vector<std::string>& rows, std::uint64_t seed = 1)
        : e(engine::EngineOptions{.seed = seed}) {
        lm = &e.activeScene().CreateObject("LevelManager").AddComponent<LevelManager>();
        field = &board_test::MakeBoard(e, rows);
        field->levelData = &lm->levelData;
        lm->levelData.colorLimit = 5;
        lm->fieldBoards.push_back(field->handle<FieldBoard>());
        lm->currentSubLevel = 1;
        // Pieces are found by line queries on their layer, as the pointer finds them; Item::Create
        // gives each piece its collider.
        e.RunFrames(1);
        t0 = e.clock().time();
    }
    EffectWorld(const EffectWorld&) = delete;
    EffectWorld& operator=(const EffectWorld&) = delete;

    [[nodiscard]] Item* At(int col, int row) const {
        Square* s = field->GetSquare(col, row, false);
        return s ? s->item : nullptr;
    }
    [[nodiscard]] engine::Handle<Item> Piece(int col, int row) const { return At(col, row)->handle<Item>(); }

    // Runs frames until `seconds` of game time have passed since the world was built.
    void RunTo(double seconds) {
        e.RunUntil([&] { return e.clock().time() - t0 >= seconds; }, 100000);
    }

    // First, so that the statics are fresh before the engine is made and again after it is gone.
    testsupport::FreshStatics fresh_;
    engine::Engine e;
    LevelManager* lm = nullptr;
    FieldBoard* field = nullptr;
    double t0 = 0;
};

// The piece was hit: it is being destroyed or already gone.
inline bool Hit(const engine::Handle<Item>& h) {
    const Item* piece = h.get();
    return !piece || piece->destroying || piece->gameObject().destroyed();
}

inline bool Gone(const engine::Handle<Item>& h) {
    const Item* piece = h.get();
    return !piece || piece->gameObject().destroyed();
}

}  // namespace effects_test
