#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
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

    Level::Square* square = nullptr;
    ItemsTypes currentType = ItemsTypes::NONE;
    ItemsTypes nextType = ItemsTypes::NONE;
    bool Combinable = true;
    bool destroying = false;
    bool destroyNext = false;
    bool dontDestroyForThisCombine = false;
    bool falling = false;
    ItemAnimator anim;
    bool dragThis = false;
    engine::Vector3 mousePos;
    engine::Vector3 deltaPos;
    engine::Vector3 switchDirection;
    bool tutorialUsableItem = false;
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

    // Test fixtures reset the running instance number.
    static void ResetStatics();

private:
    static inline int nextInstanceID_ = 1;
};

}  // namespace Zestora::Scripts::Items
