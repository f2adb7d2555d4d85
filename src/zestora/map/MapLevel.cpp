/*
 * Runs one level button: it shows the lock, stars and chest marker it is told to show, and turns
 * taps into level choices. State comes in through UpdateState, while Update follows the pointer,
 * scales the button as feedback and passes a finished tap to LevelsMap::OnLevelSelected. Awake
 * must have stored the original scale before any scaling, since all later sizes are worked out
 * from it.
 */
#include "zestora/map/MapLevel.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Collider2D.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/system/MenuReference.h"

namespace Zestora::Scripts::MapScripts {
namespace {

constexpr const char* kLevelChestConfig = "ConfigAssets/LevelChestConfig";
// A press that travels further than this is a drag of the map, not a tap on a button.
constexpr float kTapSlopPixels = 24.0f;

// Does nothing for an empty reference, so a button may lack some of its parts.
void Show(const MapLevel::ObjectRef& ref, bool on) {
    if (engine::GameObject* o = ref.get()) o->SetActive(on);
}

// The level numbers that carry a level chest; absent when the configuration is missing or unreadable.
std::optional<std::vector<int>> ChestLevels(engine::Assets& assets) {
    std::optional<nlohmann::json> json = assets.LoadJson(kLevelChestConfig);
    if (!json || !json->is_object()) return std::nullopt;
    std::vector<int> levels;
    const auto list = json->find("levelChestList");
    // A readable file without the list means no chests, which is not the same as the missing
    // configuration UpdateState logs.
    if (list == json->end() || !list->is_array()) return levels;
    for (const auto& entry : *list)
        if (entry.is_object() && entry.contains("level") && entry["level"].is_number_integer())
            levels.push_back(entry["level"].get<int>());
    return levels;
}

}  // namespace

void MapLevel::Awake() {
    scaleAtCreation_ = transform().localScale();
}

void MapLevel::Start() {
    ChooseBoxPicture();
    if (LevelsMap::_instance) UpdateStarsType(LevelsMap::_instance->StarsType);
}

void MapLevel::ChooseBoxPicture() {
    switch (Number) {
        case 10:
            boxPicture_ = 1;
            break;
        case 15:
            boxPicture_ = 2;
            break;
        case 20:
            boxPicture_ = 3;
            break;
        // Chests further up the road take the three pictures in turn.
        default:
            // Whole division groups the levels by five: 25 gives 1 + 5 % 3 = 3, 30 gives 1 and 35
            // gives 2. Other levels below 20 get 0 and leave the boxes as the scene has them.
            boxPicture_ = Number > 20 ? 1 + (Number / 5) % 3 : 0;
            break;
    }
    if (boxPicture_ == 0) return;
    Show(box1, boxPicture_ == 1);
    Show(box2, boxPicture_ == 2);
    Show(box3, boxPicture_ == 3);
}

// A locked level shows no stars, though StarsCount keeps the given number. The chest marker
// appears only while the level is locked.
void MapLevel::UpdateState(int starsCount, bool isLocked) {
    StarsCount = starsCount;
    IsLocked = isLocked;
    UpdateStars(isLocked ? 0 : starsCount);
    Show(Lock, isLocked);
    const std::optional<std::vector<int>> chests = ChestLevels(engine().assets());
    if (!chests) engine::Log("LevelConfig == null");
    bool hasChest = false;
    if (chests)
        for (int level : *chests) hasChest = hasChest || level == Number;
    ShowChestMarker(isLocked && hasChest);
}

void MapLevel::ShowChestMarker(bool show) {
    Show(boxSpriteRender, show);
}

// Sets both star displays, whichever is visible; UpdateStarsType picks the one shown. Two stars
// light Star1 and Star2 but only SolidStars2.
void MapLevel::UpdateStars(int n) {
    Show(Star1, n > 0);
    Show(Star2, n > 1);
    Show(Star3, n > 2);
    Show(SolidStars0, n == 0);
    Show(SolidStars1, n == 1);
    Show(SolidStars2, n == 2);
    Show(SolidStars3, n == 3);
}

void MapLevel::UpdateStarsType(StarsType type) {
    Show(StarsHoster, type == StarsType::Separated);
    Show(SolidStarsHoster, type == StarsType::Solid);
}

void MapLevel::SetEffect() {
    // The tag keeps the effect unique across the scene. Old ones are collected first, so that
    // nothing is destroyed during the walk over the objects.
    std::vector<engine::GameObject*> old;
    engine().activeScene().ForEachObject([&old](engine::GameObject& o) {
        if (o.tag() == kIdleEffectTag && !o.destroyed()) old.push_back(&o);
    });
    for (engine::GameObject* o : old) o->Destroy();
    engine::GameObject* effect = engine().Instantiate(idleEffect, &transform());
    if (!effect) return;
    effect->tag(kIdleEffectTag);
    const engine::Vector3 at = transform().position();
    effect->transform().position(at);
    effect->transform().localRotation(0);
    effect->transform().localScale({1.24f, 1, 1});
}

bool MapLevel::PointerOver() const {
    const engine::Camera* camera = engine().graphics().mainCamera;
    const auto* collider = gameObject().GetComponent<engine::Collider2D>();
    if (!camera || !collider || !collider->isActiveAndEnabled()) return false;
    if (engine().graphics().ui().pointerOverUi()) return false;
    return collider->OverlapPoint(camera->ScreenToWorldPoint(engine().input().pointerPosition()));
}

void MapLevel::Update() {
    if (!LevelsMap::GetIsClickEnabled()) return;
    const engine::Input& input = engine().input();
    const bool over = PointerOver();
    if (over && !hovered_) Scale(OverScale);
    if (!over && hovered_) ResetScale();
    hovered_ = over;
    // The press is recorded before the release is checked, so a press and release within one frame
    // still count as a tap.
    if (input.pointerPressed()) {
        pressedHere_ = over;
        if (over) Scale(ClickScale);
    }
    if (!input.pointerReleased()) return;
    const bool wasTap =
        pressedHere_ && over &&
        engine::Vector2::Distance(input.pointerPressPosition(), input.pointerPosition()) <= kTapSlopPixels;
    pressedHere_ = false;
    if (!over) return;
    // The button returns to its normal size even though the pointer is still over it; the hover
    // size comes back only after the pointer has left and returned.
    ResetScale();
    if (!wasTap) return;
    System::MenuReference* menus = System::MenuReference::THIS;
    if (menus && menus->MeneShow()) return;
    LevelsMap::OnLevelSelected(Number, false);
}

// Without this a button disabled in mid-press would come back enlarged, or take a later release
// for its own tap.
void MapLevel::OnDisable() {
    ResetScale();
    hovered_ = false;
    pressedHere_ = false;
}

void MapLevel::Scale(float factor) {
    // Multiplies the original scale, not the current one, so hover and click factors never build
    // up.
    transform().localScale(scaleAtCreation_ * factor);
    isScaled_ = true;
}

void MapLevel::ResetScale() {
    if (!isScaled_) return;
    transform().localScale(scaleAtCreation_);
    isScaled_ = false;
}

}  // namespace Zestora::Scripts::MapScripts
