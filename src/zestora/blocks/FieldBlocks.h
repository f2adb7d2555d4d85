#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/events/Subscription.h"

namespace Zestora::Scripts::Level {
class FieldBoard;
class Square;
}  // namespace Zestora::Scripts::Level

namespace Zestora::Scripts::Blocks {

// The blocks of one field that act on their own: creeping blocks grow at the end of a quiet turn,
// spiral and bottle sources turn their pieces when the level loads, and on a level that spreads
// jelly a match touching jelly covers all of its squares. Lives beside the FieldBoard.
class FieldBlocks : public engine::Component {
public:
    // The field's component, added when missing.
    static FieldBlocks& Of(Level::FieldBoard& board);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A piece of `color` on `square` was matched on a jelly-spreading level.
    void NoteMatched(Level::Square& square, int color);
    // Spreads jelly over the noted matches that touch jelly (done once a frame by Update).
    void SpreadNotedMatches();
    // One creeping block grows over a random plain piece beside it; true when one grew.
    bool GrowThriving();
    // Every spiral or bottle source turns the plain piece standing on it into its kind.
    void RunSources();
    // End of a turn: creeping blocks grow when none of them broke in it.
    void OnTurnEnd();

private:
    struct Noted {
        engine::Handle<Level::Square> square;
        int color = 0;
    };
    [[nodiscard]] Level::FieldBoard* Board() const;
    [[nodiscard]] bool IsActiveField() const;

    std::vector<Noted> noted_;
    engine::Subscription turnEnd_;
    engine::Subscription levelLoaded_;
};

}  // namespace Zestora::Scripts::Blocks
