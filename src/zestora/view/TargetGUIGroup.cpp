/*
 * Keeps a row of target slots on the HUD in step with the current level. Each Update compares the
 * LevelManager's target counters with the slots that stand, calls Rebuild when the number of
 * targets or the level key differs, and then writes the open counts and ticks into the slots by
 * index. The slots hold handles rather than pointers, so a null check comes before each use of
 * one.
 */
#include "zestora/view/TargetGUIGroup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ui/UiBuilders.h"
#include "zestora/core/LevelManager.h"
#include "zestora/level/TargetCounter.h"
#include "zestora/view/TargetIcon.h"

namespace Zestora::Scripts::View {
namespace {

using engine::Color;
using engine::UiPlace;

}  // namespace

void TargetGUIGroup::Update() {
    auto* controller = Core::LevelManager::THIS;
    if (!controller) return;
    std::vector<const Level::TargetLevel*> targets;
    for (const Level::TargetCounter& t : controller->levelData.TargetCounters)
        targets.push_back(&t.targetLevel);
    // The key stays -1 until the level is loaded, so finishing the load forces a rebuild even when
    // the number of targets is the same, for example going from key -1 to 5 with two targets on
    // both sides.
    const int key = controller->levelLoaded ? controller->currentLevel : -1;
    if (static_cast<int>(targets.size()) != slotCount() || key != builtForLevel_) {
        Rebuild(targets);
        builtForLevel_ = key;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // The check above leaves one slot per counter in the same order, so i is valid in both
        // containers.
        const int open = controller->levelData.TargetCounters[i].count;
        if (engine::UiText* c = slots_[i].count.get()) c->text = open > 0 ? std::to_string(open) : "";
        if (engine::UiImage* tick = slots_[i].tick.get()) tick->gameObject().SetActive(open <= 0);
    }
}

std::string TargetGUIGroup::SlotText(int i) const {
    if (i < 0 || i >= slotCount()) return {};
    const engine::UiText* c = slots_[static_cast<std::size_t>(i)].count.get();
    return c ? c->text : std::string{};
}

void TargetGUIGroup::Rebuild(const std::vector<const Level::TargetLevel*>& targets) {
    for (Slot& s : slots_)
        if (engine::GameObject* o = s.root.get()) o->Destroy();
    slots_.clear();
    // Centres the row on x = 0: three targets give start = -84 * 2 / 2 = -84 and slots at -84, 0
    // and 84. With no targets the loop doesn't run and start goes unused.
    const float start = -kSlotWidth * static_cast<float>(targets.size() - 1) / 2;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const float x = start + kSlotWidth * static_cast<float>(i);
        engine::GameObject& slot = engine::CreateUiObject(gameObject(), "Target" + std::to_string(i),
                                                          UiPlace{{0.5f, 0.5f}, {80, 90}, {x, -8}})
                                       .gameObject();
        BuildIcon(slot, *targets[i]);
        auto& count = engine::CreateUiText(slot, "Count", UiPlace{{0.5f, 0}, {80, 30}, {0, 0}}, "", 24);
        count.bold = true;
        count.outlineColor = Color::Rgb(0x140e2c);
        auto& tick =
            engine::CreateUiImage(slot, "Done", UiPlace{{0.5f, 0}, {30, 30}, {0, 0}}, Color::Rgb(0x5ee07c));
        tick.shape = engine::UiShape::Polygon;
        tick.points = {{-0.5f, 0.05f}, {-0.3f, 0.25f}, {-0.1f, 0.0f},
                       {0.32f, 0.45f}, {0.5f, 0.25f},  {-0.1f, -0.4f}};
        // Hidden until Update finds the count at zero or below, which it checks right after
        // Rebuild.
        tick.gameObject().SetActive(false);
        slots_.push_back({slot.handle(), count.handle<engine::UiText>(), tick.handle<engine::UiImage>()});
    }
}

void TargetGUIGroup::BuildIcon(engine::GameObject& slot, const Level::TargetLevel& target) {
    const UiPlace place{{0.5f, 1}, {52, 52}, {0, -4}};
    // The same picture as on the board: the block, or the piece of its kind and colour.
    if (TargetIcon::HasPicture(target)) {
        TargetIcon::Create(slot, "Icon", place, target);
        return;
    }
    // Plain pieces of any colour: a ring.
    auto& icon = engine::CreateUiImage(slot, "Icon", place, Color::White());
    icon.shape = engine::UiShape::Ring;
    icon.ringThickness = 8;
}

}  // namespace Zestora::Scripts::View
