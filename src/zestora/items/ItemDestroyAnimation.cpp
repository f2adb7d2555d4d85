#include "zestora/items/ItemDestroyAnimation.h"

#include "engine/Engine.h"
#include "engine/task/Waits.h"
#include "zestora/items/Item.h"
#include "zestora/items/PieceEffects.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Items {
namespace {

constexpr float kEffectSeconds = 1.05f;

}  // namespace

void ItemDestroyAnimation::DestroyPackage(Item* item1) {
    if (started || !item1) return;
    started = true;
    item = item1;
    StartTask(Explode(item1));
}

// NOTE: the piece leaves the board as it explodes; the explosion effect object carries the rest of
// the picture (the fading sprites), so nothing is left on the board that the turn has to wait for.
engine::Task ItemDestroyAnimation::Explode(Item* piece) {
    PieceEffects::Spawn(engine(), kEffectPath, piece->transform().position(), kEffectSeconds);
    if (piece->square) piece->transform().position(piece->square->transform().position());
    co_await engine::Seconds(kFuseSeconds);
    Level::Square* square = piece->square;
    if (Level::FieldBoard* field = piece->GetField(); field && square)
        field->DestroyItemsAround(*square, piece);
    piece->destroying = false;
    piece->EndDestroy(true, true);
}

}  // namespace Zestora::Scripts::Items
