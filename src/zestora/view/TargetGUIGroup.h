#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
class UiText;
class UiImage;
}  // namespace engine
namespace Zestora::Scripts::Level {
struct TargetLevel;
}

namespace Zestora::Scripts::View {

// The level's targets on the HUD: one slot per target with an icon of what is collected and the
// count still open, a tick once it is done. Slots are rebuilt when the level's targets change.
class TargetGUIGroup : public engine::Component {
public:
    static constexpr float kSlotWidth = 84;

    void Update() override;

    [[nodiscard]] int slotCount() const { return static_cast<int>(slots_.size()); }
    // The text of slot `i` as shown now (tests and tools).
    [[nodiscard]] std::string SlotText(int i) const;

private:
    struct Slot {
        engine::Handle<engine::GameObject> root;
        engine::Handle<engine::UiText> count;
        engine::Handle<engine::UiImage> tick;
    };
    void Rebuild(const std::vector<const Level::TargetLevel*>& targets);
    void BuildIcon(engine::GameObject& slot, const Level::TargetLevel& target);

    std::vector<Slot> slots_;
    int builtForLevel_ = -1;
};

}  // namespace Zestora::Scripts::View
