#include "zestora/view/TargetGUIGroup.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ui/UiBuilders.h"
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
void BlockLook(engine::UiImage& icon, Level::SquareTypes type) {
    using Level::SquareTypes;
    struct Look {
        std::uint32_t face, rim;
        float alpha;
    };
    Look look{0x8fd8ff, 0xffffff, 0.85f};
    switch (type) {
        case SquareTypes::SolidBlock:
        case SquareTypes::BigBlock: look = {0x7c869e, 0x4a5164, 1}; break;
        case SquareTypes::UndestrBlock: look = {0x2b2f3a, 0x8a93a8, 1}; break;
        case SquareTypes::Box: look = {0xb07a3e, 0x6f4a22, 1}; break;
        case SquareTypes::WireBlock: look = {0x3a4462, 0xc9d3e6, 1}; break;
        case SquareTypes::JellyBlock: look = {0x59d9f2, 0xd8f6ff, 0.9f}; break;
        case SquareTypes::SugarSquare: look = {0xf7a8d8, 0xffd6f0, 0.9f}; break;
        case SquareTypes::Honey: look = {0xffb020, 0xffd27a, 1}; break;
        case SquareTypes::ThrivingBlock: look = {0x6b3d22, 0x8f5634, 1}; break;
        case SquareTypes::SpiralBlock: look = {0x3a4d7a, 0xa8c4ff, 1}; break;
        case SquareTypes::Bug: look = {0xe8333f, 0x1b1b1b, 1}; break;
        case SquareTypes::Gift_shu: look = {0x36c27a, 0xffe27a, 1}; break;
        case SquareTypes::Gift_shu_1: look = {0xe85a9a, 0xffe27a, 1}; break;
        case SquareTypes::ShuiPingZi: look = {0xbfe8ff, 0x9b6a3c, 1}; break;
        default: break;
    }
    icon.color = Color::Rgb(look.face, look.alpha);
    icon.outlineColor = Color::Rgb(look.rim);
    icon.outlineThickness = 3;
    icon.cornerRadius = 10;
    if (type == SquareTypes::Bug) icon.shape = engine::UiShape::Ellipse;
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
        BlockLook(icon, target.squareType);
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
