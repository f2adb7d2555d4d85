#pragma once
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/RunStatics.h"

namespace engine {
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace Zestora::Scripts::Items {

class Item;

// Swapping by two taps, beside the drag: a tap on a piece picks it (a ring marks it), a tap on
// one of its four neighbours swaps the two the same way a drag would. A tap on the picked piece,
// on a piece further away or anywhere while the board is busy drops or moves the pick.
// Placed after the level controller, so it sees each press after the controller has.
class TapSwap : public engine::Component {
public:
    static inline TapSwap* THIS = nullptr;

    // The picked piece, if any.
    [[nodiscard]] Item* picked() const;
    // The ring that marks the picked piece (hidden while nothing is picked).
    [[nodiscard]] engine::GameObject* mark() const;

    void Awake() override;
    void Update() override;

private:
    void Press();
    void Release();
    void Tap(Item& piece);
    void Pick(Item* piece);
    void ShowMark();
    [[nodiscard]] Item* PieceUnderPointer() const;
    [[nodiscard]] bool BoardTakesTaps() const;

    engine::Handle<Item> picked_;
    engine::Handle<Item> pressed_;
    engine::Handle<engine::GameObject> mark_;
    engine::Vector2 pressPoint_;
    int pickedMove_ = 0;
    float pulse_ = 0;
    bool boostWasActive_ = false;
    engine::InstanceSlot<TapSwap> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"TapSwap", THIS};
};

}  // namespace Zestora::Scripts::Items
