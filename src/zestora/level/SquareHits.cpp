/*
 * Hits enter through DestroyBlock or Hit, which decide whether the topmost block reacts, and
 * TakeLayer then removes a layer, once per cell for a big block. When the last layer goes, the
 * block leaves the stack, its sparks are shown and BlockGone reports the loss and lays what
 * follows. The shared state is subSquares, a stack with its top at the back that SetType and
 * AddBlock build. lastHitFrame is stamped before a layer goes, so a second hit in that frame finds
 * the square already used.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "zestora/blocks/BlockKind.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"
#include "zestora/view/ParticleBurst.h"

// Block handling of a square: layers, hits, and what a broken block leaves behind.
namespace Zestora::Scripts::Level {
namespace {

using Blocks::BlockHit;
using Blocks::BlockKind;

constexpr const char* kBlockEffect = "BlockEffect";

// Points for each block that breaks.
constexpr int kBlockScore = 20;

std::int64_t Frame(const Square& s) {
    return static_cast<std::int64_t>(s.engine().clock().frameCount());
}

int FieldIndex(const Square& s) {
    // subLevel counts from 1 and the index from 0, so subLevel 1 gives 0; a square without a field
    // also uses 0.
    return s.field ? s.field->fieldData.subLevel - 1 : 0;
}

// The level whose targets the square's field counts for (the controller's when the field has none).
LevelData* LevelOf(const Square& s) {
    if (s.field && s.field->levelData) return s.field->levelData;
    auto* controller = Core::LevelManager::THIS;
    return controller ? &controller->levelData : nullptr;
}

// The square is part of its field's grid already (not being built).
bool InPlay(const Square& s) {
    // While a field is being built the grid does not return this square yet, which keeps the
    // initial layout from being counted as play.
    return s.field && s.field->GetSquare(s.col, s.row, false) == &s;
}

// Runs after the block has left the stack, so the checks and AddBlock below see only what remains
// on the square.
void BlockGone(Square& s, SquareTypes type) {
    if (LevelData* level = LevelOf(s)) level->BlockDestroyed(type, FieldIndex(s));
    Core::LevelManager::AddScore(kBlockScore);
    if (auto* controller = Core::LevelManager::THIS) {
        controller->CheckStars();
        if (type == SquareTypes::ThrivingBlock) controller->thrivingBlockDestroyed = true;
    }
    if (type == SquareTypes::Gift_shu) {
        // The second stage appears in the frame of the hit that broke the first; the stamp in
        // lastHitFrame keeps that same blast from breaking it too.
        s.AddBlock(SquareTypes::Gift_shu_1, 1);
    } else if (type == SquareTypes::Gift_shu_1 && !s.item && s.CanGoInto()) {
        auto& random = s.engine().random().game;
        // The new striped piece appears only on a square that is empty and whose remaining top
        // block lets a piece in, so it cannot replace a piece already there.
        const auto kind = random.Range(0, 2) == 0 ? Items::ItemsTypes::HORIZONTAL_STRIPED
                                                  : Items::ItemsTypes::VERTICAL_STRIPED;
        Items::Item& gift = Items::Item::Create(s, 0, kind);
        gift.GenColor();
    }
}

// Takes one layer off the topmost block; the block goes with its last layer.
// The sparks of a block that broke, in its face and rim colours, when the scene has the effect.
void ShowBlockEffect(Square& s, SquareTypes type) {
    engine::Engine& e = s.engine();
    if (!e.HasTemplate(kBlockEffect)) return;
    engine::GameObject* effect = e.Instantiate(kBlockEffect);
    if (!effect) return;
    const Blocks::BlockLook& look = BlockKind::Of(type).look;
    const engine::Vector2 at = s.transform().position().xy();
    effect->transform().position({at.x, at.y, 0});
    // Bursts alternate between the two colours in the order they are found: first face, then rim,
    // then face again.
    bool face = true;
    for (View::ParticleBurst* burst : effect->GetComponentsInChildren<View::ParticleBurst>()) {
        burst->Scatter(at, engine::Color::Rgb(face ? look.face : look.rim), 6,
                       FieldBoard::SquareWidth() * 2.2f);
        face = !face;
    }
}

void TakeLayer(Square& s) {
    if (s.subSquares.empty()) return;
    Square* top = s.subSquares.back();
    // A block with 3 layers drops to 2 and stays; one with 1 drops to 0 and is removed below.
    if (--top->layer > 0) return;
    // The type is copied first because the code below needs it after the block's object has been
    // told to go.
    const SquareTypes type = top->type;
    s.subSquares.pop_back();
    top->gameObject().Destroy();
    ShowBlockEffect(s, type);
    const bool stillThere = std::any_of(s.subSquares.begin(), s.subSquares.end(),
                                        [type](const Square* sub) { return sub->type == type; });
    // The square's own type names the block it was set up with. Once no block of that type is left
    // in the stack, it falls back to a plain square.
    if (s.type == type && !stillThere) s.type = SquareTypes::EmptySquare;
    // This comes last because it may push a new block, which the search above must not mistake for
    // a remaining one.
    BlockGone(s, type);
}

// Touching big-block cells are one block: every cell loses the layer together.
void HitBigBlock(Square& first, std::int64_t now) {
    // The vector is both the queue and the record of visited cells. It grows during the walk, so
    // the loop uses an index, which stays valid when the storage moves.
    std::vector<Square*> group{&first};
    for (std::size_t i = 0; i < group.size(); ++i) {
        for (const engine::Vector2 side : {engine::Vector2{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            Square* n = group[i]->GetNeighbour(side);
            if (n && n->TopType() == SquareTypes::BigBlock &&
                std::find(group.begin(), group.end(), n) == group.end())
                group.push_back(n);
        }
    }
    // Layers go only after the whole group is known; removing them during the search could change
    // a cell's top type and cut off the cells behind it.
    for (Square* cell : group) {
        // Stamping each cell stops the same blast from taking another layer when it also reaches a
        // neighbour in the group.
        cell->lastHitFrame = now;
        TakeLayer(*cell);
    }
}

}  // namespace

SquareTypes Square::TopType() const {
    return subSquares.empty() ? SquareTypes::EmptySquare : subSquares.back()->type;
}

Square* Square::Floor() const {
    // Searches from the bottom of the stack, so the lowest floor block wins.
    for (Square* sub : subSquares)
        if (BlockKind::Of(sub->type).IsFloor()) return sub;
    return nullptr;
}

bool Square::SpreadsJelly() const {
    const LevelData* level = LevelOf(*this);
    if (!level) return false;
    const auto& targets = level->targetObject.targets;
    return std::any_of(targets.begin(), targets.end(),
                       [](const TargetLevel& t) { return t.collectingAction == CollectingTypes::Spread; });
}

void Square::DestroyBlock(bool /*destroyTarget*/, bool useExpload) {
    Hit(useExpload ? BlockHit::Explosion : BlockHit::Beam);
}

// A refused hit returns before the stamp is written, so a later hit of a kind the block does feel
// can still count in the same frame.
bool Square::Hit(BlockHit hit) {
    if (subSquares.empty()) return false;
    const Square* top = subSquares.back();
    const BlockKind& kind = BlockKind::Of(top->type);
    if (kind.undestroyable || top->undestroyable || !kind.Feels(hit)) return false;
    // Under a spreading target jelly is what the player gains, so hits leave it in place.
    if (top->type == SquareTypes::JellyBlock && SpreadsJelly()) return false;
    const std::int64_t now = Frame(*this);
    if (lastHitFrame == now) return false;
    if (top->type == SquareTypes::BigBlock) {
        HitBigBlock(*this, now);
        return true;
    }
    lastHitFrame = now;
    TakeLayer(*this);
    return true;
}

void Square::SetType(SquareTypes newType, int sqLayer, SquareTypes obstacleType, int obLayer) {
    const bool jellyOnly = newType == SquareTypes::JellyBlock && obstacleType == SquareTypes::NONE;
    const bool wasJelly = type == SquareTypes::JellyBlock;
    std::vector<Square*> kept;
    for (Square* sub : subSquares) {
        // Only non-floor blocks survive a change to bare jelly; an old floor is destroyed, so
        // jelly layers do not pile up.
        if (jellyOnly && !BlockKind::Of(sub->type).IsFloor()) {
            kept.push_back(sub);
        } else {
            sub->gameObject().Destroy();
        }
    }
    // The list is emptied before the new blocks are added and the kept ones go back last, in their
    // old order. That puts the jelly at the bottom and leaves the former top block on top.
    subSquares.clear();
    type = newType;
    canMoveOut = true;
    undestroyable = false;
    if (newType != SquareTypes::NONE && newType != SquareTypes::EmptySquare) AddBlock(newType, sqLayer);
    if (newType != SquareTypes::NONE && obstacleType != SquareTypes::NONE) AddBlock(obstacleType, obLayer);
    subSquares.insert(subSquares.end(), kept.begin(), kept.end());
    // A square newly covered with jelly during play counts for a spreading target; the hit that
    // spread it (a colour bomb's lightning) does not clear it again in the same frame.
    if (newType == SquareTypes::JellyBlock && !wasJelly && InPlay(*this)) {
        lastHitFrame = Frame(*this);
        if (LevelData* level = LevelOf(*this)) level->SquareSpread(FieldIndex(*this));
    }
}

Square& Square::AddBlock(SquareTypes t, int layers) {
    // Each block is a child of the square's object, so it follows the square's transform.
    auto& object = gameObject().scene().CreateObject(std::string(SquareTypesName(t)), &transform());
    auto& sub = object.AddComponent<Square>();
    const BlockKind& kind = BlockKind::Of(t);
    sub.type = t;
    sub.row = row;
    sub.col = col;
    sub.field = field;
    // A count below 1 is raised to 1, so every block takes at least one hit's worth of layers.
    sub.layer = layers < 1 ? 1 : layers;
    // CanGoOut reads this flag from the topmost block, so a fill or cover block holds the piece
    // while it is on top.
    sub.canMoveOut = !kind.IsFill() && !kind.IsCover();
    sub.undestroyable = kind.undestroyable;
    subSquares.push_back(&sub);
    return sub;
}

}  // namespace Zestora::Scripts::Level
