#include "zestora/view/TargetGUIGroup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ui/UiBuilders.h"
#include "zestora/blocks/BlockKind.h"
#include "zestora/core/LevelManager.h"
#include "zestora/level/TargetCounter.h"
#include "zestora/view/PiecePalette.h"

namespace Zestora::Scripts::View {
namespace {

using engine::Color;
using engine::UiPlace;

// The icon's look: a piece colour and silhouette, an ingredient, or a block of a kind.
void Silhouette(engine::UiImage& icon, int color) {
    icon.color = PiecePalette::Body(color);
    const PieceSilhouette s = PiecePalette::Silhouette(color);
    if (s == PieceSilhouette::Circle) {
        icon.shape = engine::UiShape::Ellipse;
    } else if (s == PieceSilhouette::Square) {
        icon.cornerRadius = 10;
    } else {
        icon.shape = engine::UiShape::Polygon;
        for (const engine::Vector2 p : PiecePalette::Outline(s)) icon.points.push_back(p * 0.5f);
    }
}

// A block target in the colours the board draws that block with: face and rim.
void BlockIcon(engine::UiImage& icon, Level::SquareTypes type) {
    const Blocks::BlockLook& look = Blocks::BlockKind::Of(type).look;
    icon.color = Color::Rgb(look.face, look.iconAlpha);
    icon.outlineColor = Color::Rgb(look.rim);
    icon.outlineThickness = 3;
    icon.cornerRadius = 10;
    if (look.roundIcon) icon.shape = engine::UiShape::Ellipse;
}

}  // namespace

void TargetGUIGroup::Update() {
    auto* controller = Core::LevelManager::THIS;
    if (!controller) return;
    std::vector<const Level::TargetLevel*> targets;
    for (const Level::TargetCounter& t : controller->levelData.TargetCounters) targets.push_back(&t.targetLevel);
    const int key = controller->levelLoaded ? controller->currentLevel : -1;
    if (static_cast<int>(targets.size()) != slotCount() || key != builtForLevel_) {
        Rebuild(targets);
        builtForLevel_ = key;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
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
    const float start = -kSlotWidth * static_cast<float>(targets.size() - 1) / 2;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const float x = start + kSlotWidth * static_cast<float>(i);
        engine::GameObject& slot =
            engine::CreateUiObject(gameObject(), "Target" + std::to_string(i), UiPlace{{0.5f, 0.5f}, {80, 90}, {x, -8}})
                .gameObject();
        BuildIcon(slot, *targets[i]);
        auto& count = engine::CreateUiText(slot, "Count", UiPlace{{0.5f, 0}, {80, 30}, {0, 0}}, "", 24);
        count.bold = true;
        count.outlineColor = Color::Rgb(0x140e2c);
        auto& tick = engine::CreateUiImage(slot, "Done", UiPlace{{0.5f, 0}, {30, 30}, {0, 0}}, Color::Rgb(0x5ee07c));
        tick.shape = engine::UiShape::Polygon;
        tick.points = {{-0.5f, 0.05f}, {-0.3f, 0.25f}, {-0.1f, 0.0f}, {0.32f, 0.45f}, {0.5f, 0.25f}, {-0.1f, -0.4f}};
        tick.gameObject().SetActive(false);
        slots_.push_back({slot.handle(), count.handle<engine::UiText>(), tick.handle<engine::UiImage>()});
    }
}

void TargetGUIGroup::BuildIcon(engine::GameObject& slot, const Level::TargetLevel& target) {
    auto& icon = engine::CreateUiImage(slot, "Icon", UiPlace{{0.5f, 1}, {48, 48}, {0, -6}}, Color::White());
    icon.shadowColor = Color::Rgb(0x000000, 0.35f);
    icon.shadowOffset = {0, -4};
    if (target.CountsBlocks()) {
        BlockIcon(icon, target.squareType);
    } else if (target.itemType == Items::ItemsTypes::INGREDIENT) {
        icon.shape = engine::UiShape::Ellipse;
        icon.color = Color::Rgb(0x9a6532);
    } else if (target.color >= 0) {
        Silhouette(icon, target.color);
    } else {
        icon.shape = engine::UiShape::Ring;
        icon.ringThickness = 8;
        icon.color = Color::White();
    }
}

}  // namespace Zestora::Scripts::View
