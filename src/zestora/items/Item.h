#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RunStatics.h"
#include "engine/task/Task.h"
#include "zestora/items/ItemAnimator.h"
#include "zestora/items/ItemsTypes.h"

namespace Zestora::Scripts::Level {
class Square;
class FieldBoard;
}  // namespace Zestora::Scripts::Level
namespace Zestora::Scripts::System::Combiner {
class Combine;
}

namespace Zestora::Scripts::Items {

class ItemKind;

// One piece on the board. Its kind is `currentType`; the behaviour of each kind lives in a kind
// component on the same object (ItemSimple, ItemStriped, ...), of which the one matching
// `currentType` is enabled.
class Item : public engine::Component {
public:
    Item();
    ~Item() override;

    Level::Square* square = nullptr;
    ItemsTypes currentType = ItemsTypes::NONE;
    ItemsTypes nextType = ItemsTypes::NONE;
    bool Combinable = true;
    // May make a two-special-piece swap (a special pair) with another special piece.
    bool CombinableWithBonus = true;
    bool destroying = false;
    bool destroyNext = false;
    bool dontDestroyForThisCombine = false;
    bool falling = false;
    ItemAnimator anim;
    // Set by a press on the piece, together with ResumeUpdate (a resting piece leaves the
    // per-frame walk).
    bool dragThis = false;
    engine::Vector3 mousePos;
    engine::Vector3 deltaPos;
    engine::Vector3 switchDirection;
    bool tutorialUsableItem = false;
    // The square the drag points at and the piece standing there (both empty between drags).
    Level::Square* neighborSquare = nullptr;
    Item* switchItem = nullptr;
    // Colour index, 0 .. colorLimit - 1.
    int color = 0;
    int scoreForItem = 10;
    // Made in this turn by a combination or a refill (the falling-only search looks at these).
    bool justCreatedItem = false;
    // Process-wide running number, for log lines.
    int instanceID = 0;

    // Makes a piece object under the square's field (or under `parent` when the square has no
    // field), places it on the square and links both ways.
    static Item& Create(Level::Square& square, int color, ItemsTypes type,
                        engine::Transform* parent = nullptr);

    void OnDestroy() override;

    [[nodiscard]] ItemsTypes NextType() const { return nextType; }
    void NextType(ItemsTypes value);
    // Turns the piece into `nextType` when that is not NONE; `callback` may be empty.
    void ChangeType(std::function<void(Item*)> callback = {}, bool dontDestroyForThisCombine = true,
                    bool destroyBlock = true);
    // Switches `currentType` at once and enables the matching kind component (no animation).
    void SetType(ItemsTypes type);
    // Destroys the piece with its effect; the score is added when the destruction completes.
    void DestroyItem(bool showScore = false, bool particles = true, Item* explodedItem = nullptr,
                     bool explEffect = false, bool ExplodeAreaDestroy = false);
    // The piece of a run that becomes the run's special kind: `preferred` (the swapped piece,
    // or the one drawn at random) when it is a plain piece, otherwise the next plain piece of the
    // run after it; none when the run holds no plain piece. A special piece of the run goes off
    // with it instead of turning into the new kind.
    [[nodiscard]] static Item* ChooseForNextType(const std::vector<Item*>& run, Item* preferred);
    // The piece survives the blasts of these pieces (the special pieces of the run that makes it).
    void SpareFrom(const std::vector<Item*>& pieces);
    // Seconds a piece plays its destruction before it leaves the board.
    static constexpr float kDestroySeconds = 0.25f;
    // Completes a destruction at once: `withScore` adds the score (and shows it when
    // `showScore`), the targets count the piece, it leaves its square and its object goes.
    void EndDestroy(bool withScore, bool showScore = false);
    void GenColor();
    void Hide(bool hide);
    // Combination effect of two pieces, given to the enabled kind.
    void Check(Item* item1, Item* item2);
    engine::Task DirectionAnimation(std::function<void()> callback);
    [[nodiscard]] engine::Vector3 GetMousePosition() const;
    // The combinations through this piece's square; adds their number to the controller's combo.
    [[nodiscard]] std::vector<System::Combiner::Combine> GetMatchesAround();

    [[nodiscard]] ItemKind* GetKind() const;
    [[nodiscard]] Level::FieldBoard* GetField() const;
    // Both the present and the coming kind are NONE.
    [[nodiscard]] bool IsSimple() const {
        return currentType == ItemsTypes::NONE && nextType == ItemsTypes::NONE;
    }

    // --- drag and swap (ItemSwitch.cpp) ---
    // Follows the pointer while the piece is dragged and no resolution loop runs.
    void Update() override;
    // Turns a drag (press position minus pointer position) into a swap with the neighbour the
    // pointer moved towards, once it is longer than kDragThreshold.
    void SwitchDirection(engine::Vector3 delta);
    // The swap of this (dragged) piece with `switchItem`: exchange, glide, then stand or reverse.
    engine::Task Switching();
    void ResetDrag();
    // The pair needs no match to stand (colour bomb with a combinable piece, two special pieces).
    [[nodiscard]] bool IsSwitchBonus() const;
    // The dragged piece and `switchItem` are of kinds a and b, in either order.
    [[nodiscard]] bool ContainsBoth(ItemsTypes a, ItemsTypes b) const;
    // The dragged piece is not of kind a and `switchItem` is not of kind b.
    [[nodiscard]] bool NotContainsBoth(ItemsTypes a, ItemsTypes b) const;
    // While playing, every piece of the field with a pending kind turns into it now.
    void CheckAndChangeTypes();
    // The meeting animation of two swapped pieces.
    void BonusesAnimation(Item* item1, Item* item2);

    // Side of a piece's collider as a share of the square width.
    static constexpr float kColliderFraction = 0.8f;
    // World units the pointer has to travel before a drag becomes a swap.
    static constexpr float kDragThreshold = 0.1f;
    // Glide speed of a swap: the glide takes 1 / kSwitchSpeed seconds.
    static constexpr float kSwitchSpeed = 5.0f;

private:
    [[nodiscard]] bool SparedBy(const Item* explodedItem) const;

    static inline int nextInstanceID_ = 1;
    std::vector<engine::Handle<Item>> sparedBy_;
    // The field whose list of pieces names this one.
    engine::Handle<Level::FieldBoard> listedOn_;

    static inline const engine::RunStatics::Hook statics_{"Item", nextInstanceID_};
};

}  // namespace Zestora::Scripts::Items
