/*
 * Takes a level from its stored number to a playable field. PrepareGame resets the counters,
 * switches from the map to the level view and loads the data, which creates one board object per
 * field; GenerateLevel then places and fills those boards, places the camera and applies the
 * boosts chosen beforehand. Moving to the next sub level flies the camera to the next board and
 * starts play on arrival. The steps share `levelData`, `fieldBoards` and `currentSubLevel`, and
 * the boards keep a pointer to `levelData`.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/task/Waits.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/LevelRestart.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/items/Item.h"
#include "zestora/level/BoostIcon.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LoadingManager.h"
#include "zestora/level/OrientationGameCameraHandle.h"
#include "zestora/level/ProgressBarScript.h"
#include "zestora/map/MapCamera.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/ServerTime.h"

namespace Zestora::Scripts::Core {

using engine::Log;
using engine::Vector2;
using engine::Vector3;
using Items::ItemsTypes;
using Level::BoostType;

namespace {

// World units, except the last, which is units per second. With these values the boards stand at x
// = -0.9, 14.1, 29.1 and so on.
constexpr float kFirstFieldX = -0.9f;
constexpr float kFieldSpacing = 15.0f;
constexpr float kCameraLead = 10.0f;
constexpr float kFlySpeed = 10.0f;

}  // namespace

void LevelManager::PrepareGame() {
    ActivatedBoost(nullptr);
    Score = 0;
    stars = 0;
    moveID = 0;
    fieldBoards.clear();
    const Vector3 p = transform().position();
    transform().position({p.x, p.y - 1000.0f, p.z});
    // Must come before LoadLevel: EnableMap destroys the boards in the list, which would include
    // the ones just loaded.
    EnableMap(false);
    LoadLevel();
    currentSubLevel = 1;
    levelData.currentSublevelIndex = 0;
    if (Level::ProgressBarScript::Instance) Level::ProgressBarScript::Instance->InitBar();
    // Needs the loaded data, because the limit type decides which of the two icons is shown.
    ShowLimitBoostButtons();
    OnEnterGame.Raise();
}

// Extra moves and extra time exclude each other: a timed level shows the time icon and hides the
// moves icon, any other level the reverse. Other boost icons are not touched.
void LevelManager::ShowLimitBoostButtons() {
    const bool timed = levelData.limitType == Level::LIMIT::TIME;
    for (const auto& ref : InGameBoosts) {
        Level::BoostIcon* icon = ref.get();
        if (!icon) continue;
        if (icon->type == BoostType::ExtraMoves) icon->gameObject().SetActive(!timed);
        if (icon->type == BoostType::ExtraTime) icon->gameObject().SetActive(timed);
    }
}

void LevelManager::LoadLevel() {
    // A stored number of 0, which is also the default for a missing entry, opens level 1.
    int number = engine().prefs().GetInt(PrefKeys::OpenLevel, 0);
    if (number == 0) number = 1;
    currentLevel = number;
    LoadLevel(number);
}

// Replaces the level data and, outside the map, appends an empty board for each field. The list is
// not cleared here, so the caller has to do that first, as PrepareGame does.
void LevelManager::LoadLevel(int level) {
    levelLoaded = false;
    std::optional<Level::LevelData> loaded =
        Level::LoadingManager::LoadForPlay(engine().assets(), level, &levelData);
    if (loaded) {
        levelData = std::move(*loaded);
    } else {
        Log("LevelManager: level " + std::to_string(level) +
            " could not be loaded, the previous level data is kept");
    }
    // On the map only the data is wanted, so no boards are created.
    if (GameStatus == GameState::Map) return;
    for (const Level::FieldData& definition : levelData.fields) {
        engine::GameObject* object =
            engine().HasTemplate(FieldBoardTemplate) ? engine().Instantiate(FieldBoardTemplate) : nullptr;
        if (!object) object = &engine().activeScene().CreateObject("FieldBoard");
        FieldBoard* board = object->GetComponent<FieldBoard>();
        if (!board) board = &object->AddComponent<FieldBoard>();
        board->fieldData = definition;
        // The boards point at the controller's own member. Loading assigns into that member, so
        // the address stays valid while the controller lives.
        board->levelData = &levelData;
        // One null slot per cell, so 9 rows of 9 columns give 81. The lower bound of 0 keeps a
        // negative product from turning into a huge unsigned size.
        board->squaresArray.assign(
            static_cast<std::size_t>(std::max(0, definition.maxRows * definition.maxCols)), nullptr);
        fieldBoards.push_back(board->handle<FieldBoard>());
    }
}

// Lays the boards out side by side, lets each build its field and parks the camera relative to the
// last one.
void LevelManager::GenerateLevel() {
    float x = 0;
    // Used only if no board is alive; otherwise each board in the loop overwrites it and the last
    // one decides.
    Vector3 cameraAnchor{kCameraLead * static_cast<float>(fieldBoards.size()) - kCameraLead, 0, -10};
    for (const auto& ref : fieldBoards) {
        FieldBoard* board = ref.get();
        if (!board) continue;
        engine::Transform& t = board->transform();
        if (engine::GameObject* parent = FieldsParent.get()) t.SetParent(&parent->transform(), false);
        t.position({x + kFirstFieldX, 0, -10});
        board->CreateField();
        const Vector2 at = board->GetPosition();
        cameraAnchor = {at.x, at.y, 0};
        x += kFieldSpacing;
    }
    DropEmptyTargets();
    const Vector2 offset = CameraOffset();
    transform().position(
        {cameraAnchor.x + kCameraLead - offset.x, cameraAnchor.y - offset.y, cameraAnchor.z - 10});
    // The boosts change pieces on the active board, so this has to follow the CreateField calls.
    SetPreBoosts();
}

// Removes a target only if its count comes from the level and is zero. A zero count from another
// source stays, and the remaining targets keep their order.
void LevelManager::DropEmptyTargets() {
    auto& targets = levelData.TargetCounters;
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [](Level::TargetCounter& t) {
                                     return t.targetLevel.setCount == Level::SetCount::FromLevel &&
                                            t.GetCount(false) == 0;
                                 }),
                  targets.end());
}

void LevelManager::SetPreBoosts() {
    ApplyPreBoost(BoostPackage, BoostType::Packages, [] { return ItemsTypes::PACKAGE; });
    ApplyPreBoost(BoostColorfullBomb, BoostType::MulticolorCandy, [] { return ItemsTypes::MULTICOLOR; });
    // The function runs once per piece, so several striped pieces can get different directions.
    ApplyPreBoost(BoostStriped, BoostType::Stripes, [this] {
        return engine().random().game.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPED
                                                       : ItemsTypes::HORIZONTAL_STRIPED;
    });
    ApplyPreBoost(BoostMarmalade, BoostType::Marmalade, [] { return ItemsTypes::MARMALADE; });
}

// Spends one boost of this type from the wallet and changes up to `count` random pieces, so a
// count of 3 means one SpendBoost call and as many as three pieces. `count` refers to the
// controller's own field and is zeroed even without a wallet or board, so the next level does not
// apply it again.
void LevelManager::ApplyPreBoost(int& count, BoostType boost, const std::function<ItemsTypes()>& kind) {
    if (count <= 0) return;
    if (InitScript* wallet = InitScript::Instance) {
        wallet->SpendBoost(boost);
    } else {
        Log("LevelManager: no wallet, pre-level boost not spent");
    }
    if (FieldBoard* board = field()) {
        for (Item* piece : board->GetRandomItems(count)) {
            piece->NextType(kind());
            piece->ChangeType({}, true, false);
        }
    }
    count = 0;
}

// Switches between the map and the level view, in either direction destroying the boards still in
// the list.
void LevelManager::EnableMap(bool enable) {
    Log(std::string("EnableMap:") + (enable ? "True" : "False"));
    auto* mapCamera = gameObject().GetComponent<MapScripts::MapCamera>();
    if (enable) {
        if (mapCamera) mapCamera->SetPosition({0, transform().position().y});
        // Starts the configured test level straight from the map. The LevelRestart check keeps
        // this from triggering another restart while one is already being carried over.
        if (!LevelRestart::Exists() && DebugSettings.AI && DebugSettings.testLevel >= 1) {
            engine().prefs().SetInt(PrefKeys::OpenLevel, DebugSettings.testLevel);
            RestartLevel();
        }
    } else {
        if (auto* camera = gameObject().GetComponent<engine::Camera>()) camera->orthographicSize = 4;
        // NOTE: the exit time is where the life timer stopped. The map's lives widget keeps it at
        // the time of leaving the map; the time of the last fetch would count the time since then
        // twice, and the time now would drop the time of a level restarted without the map. So it
        // is only filled in, with the time now, when it was never set.
        System::ServerTime* time = System::ServerTime::THIS;
        std::string& exit = InitScript::DateOfExit;
        const bool unset = exit.empty() || exit == System::DateTimeText::ZeroDateText();
        if (time && time->dateReceived && unset) exit = System::DateTimeText::Format(time->Now());
        RefreshTouchReceivers();
    }
    if (mapCamera) mapCamera->enabled(enable);
    if (engine::GameObject* map = levelsMap.get()) {
        // Passing through the opposite state first makes the second call a real change, even if
        // the map was already in the wanted state.
        map->SetActive(!enable);
        map->SetActive(enable);
    }
    if (engine::GameObject* level = Level.get()) level->SetActive(!enable);
    if (!enable) {
        const Vector2 offset = CameraOffset();
        transform().position({-offset.x, -offset.y, -10});
    }
    DestroyFieldBoards();
}

void LevelManager::RefreshTouchReceivers() {
    // Switching a canvas off and on again makes it take touches from scratch.
    auto refresh = [](engine::GameObject* canvas) {
        if (!canvas || !canvas->activeSelf()) return;
        canvas->SetActive(false);
        canvas->SetActive(true);
    };
    if (System::MenuReference* menus = System::MenuReference::THIS) refresh(&menus->gameObject());
    if (engine::GameObject* level = Level.get()) refresh(level->Find("Canvas"));
}

// The list keeps its entries; PrepareGame clears it. Code that walks it must test each handle.
void LevelManager::DestroyFieldBoards() {
    for (const auto& ref : fieldBoards)
        if (FieldBoard* board = ref.get()) board->gameObject().Destroy();
}

// Flies the camera to a board and then starts play. The flight time follows from the distance: 15
// units at speed 10 take 1.5 seconds. A call during a flight returns at once and does not start
// the game a second time.
engine::Task LevelManager::AnimateField(Vector3 destPos, float cameraParametersSize) {
    if (animStarted) co_return;
    animStarted = true;
    const Vector3 start = transform().position();
    const float distance = Vector2::Distance(start.xy(), destPos.xy());
    const KeyCurve curveX = KeyCurve::Flat(0, start.x, distance / kFlySpeed, destPos.x);
    const double startTime = engine().clock().time();
    auto* camera = gameObject().GetComponent<engine::Camera>();
    // With a distance of 0 the loop is skipped, so the curve is never evaluated over an empty time
    // span.
    while (static_cast<float>(engine().clock().time() - startTime) * kFlySpeed < distance) {
        const float elapsed = static_cast<float>(engine().clock().time() - startTime);
        transform().localPosition({curveX.Evaluate(elapsed), transform().localPosition().y, 0});
        if (camera)
            camera->orthographicSize = engine::Lerp(camera->orthographicSize, cameraParametersSize,
                                                    engine().clock().deltaTime() * 5);
        co_await engine::FixedStep{};
    }
    // The blend moves only part of the remaining way at each step, so the exact size and position
    // are set at the end. This also brings in y and z, since the loop moves x alone.
    if (camera) camera->orthographicSize = cameraParametersSize;
    transform().position(destPos);
    co_await engine::Seconds(0.5f);
    animStarted = false;
    GameStart();
}

// The index counts from 0 and the sub level from 1, so the old sub level number is the new index:
// going from 1 to 2 sets index 1. The number must be raised before the flight starts, because the
// camera target and size are worked out for the active board.
void LevelManager::ChangeSubLevel() {
    levelData.currentSublevelIndex = currentSubLevel;
    currentSubLevel += 1;
    StartTask(AnimateField(ActiveFieldCameraTarget(), CameraSizeForField()));
}

void LevelManager::CurrentSubLevel(int value) {
    currentSubLevel = value;
    levelData.currentSublevelIndex = value - 1;
}

// Reloads the current scene. The level number travels on an object that survives the load; it
// comes from the stored entry, or from `currentLevel` if nothing is stored.
void LevelManager::RestartLevel() {
    engine::GameObject& carrier = engine().activeScene().CreateObject("LevelRestart");
    carrier.AddComponent<LevelRestart>(engine().prefs().GetInt(PrefKeys::OpenLevel, currentLevel));
    engine().DontDestroyOnLoad(carrier);
    engine().LoadScene(engine().activeScene().name());
}

Vector2 LevelManager::CameraOffset() const {
    const Level::OrientationGameCameraHandle* handle = orientationGameCameraHandle.get();
    return handle ? handle->offsetFieldPosition : Vector2{};
}

Vector2 LevelManager::CenterOffset() const {
    const Level::OrientationGameCameraHandle* handle = orientationGameCameraHandle.get();
    return handle ? handle->GetCenterOffset() : Vector2{};
}

// Without an orientation handle the camera keeps its present size, and 4 is the last resort, the
// same size EnableMap sets.
float LevelManager::CameraSizeForField() const {
    const Level::OrientationGameCameraHandle* handle = orientationGameCameraHandle.get();
    if (handle) return handle->GetCameraParameters().size;
    const auto* camera = gameObject().GetComponent<engine::Camera>();
    return camera ? camera->orthographicSize : 4.0f;
}

// Without an active board the controller's own position is the base, so the flight covers only the
// centre offset.
Vector3 LevelManager::ActiveFieldCameraTarget() const {
    const FieldBoard* board = field();
    const Vector2 at = board ? board->GetPosition() : transform().position().xy();
    const Vector2 centre = CenterOffset();
    return {at.x + centre.x, at.y + centre.y, 0};
}

}  // namespace Zestora::Scripts::Core
