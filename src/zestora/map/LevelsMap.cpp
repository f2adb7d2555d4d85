/*
 * Runs the level map: it works out which levels are open, moves the marker between them and raises
 * the events for choosing and reaching one. Awake binds the stored progress to the engine's prefs,
 * and OnEnable refreshes a generated map from it. A lock is not saved but follows from the stars
 * of the level before, so UpdateMapLevels has to run after stars change. The static methods share
 * one progress manager and reach the scene through _instance.
 */
#include "zestora/map/LevelsMap.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/IMapNotices.h"
#include "zestora/map/MapCamera.h"
#include "zestora/map/StoredMapProgressManager.h"
#include "zestora/map/WaypointsMover.h"

namespace Zestora::Scripts::MapScripts {

using engine::Log;

// Created on first use, so callers get a manager even before Awake; one that is already set is
// kept.
IMapProgressManager& LevelsMap::Progress() {
    if (!_mapProgressManager) _mapProgressManager = std::make_unique<StoredMapProgressManager>();
    return *_mapProgressManager;
}

void LevelsMap::Awake() {
    // The stored progress manager lives for the process; it reads the store of the map's engine.
    if (auto* stored = dynamic_cast<StoredMapProgressManager*>(&Progress())) stored->Bind(&engine().prefs());
}

void LevelsMap::OnDestroy() {
    // Reads the member directly, because Progress() would create a manager during teardown.
    if (auto* stored = dynamic_cast<StoredMapProgressManager*>(_mapProgressManager.get()))
        if (stored->bound() == &engine().prefs()) stored->Bind(nullptr);
}

void LevelsMap::OnEnable() {
    if (!MapCamera.get())
        engine().activeScene().ForEachObject([this](engine::GameObject& o) {
            // The search visits all objects, so the second check keeps the first camera found.
            if (auto* camera = o.GetComponent<MapScripts::MapCamera>(); camera && !MapCamera.get())
                MapCamera = camera->handle<MapScripts::MapCamera>();
        });
    if (IsGenerated) Refresh();
}

void LevelsMap::Refresh() {
    UpdateMapLevels();
    // Puts the marker one level back as the start of a possible walk: with level 5 reached it
    // stands at 4, then walks to 5 after a win or is set there directly. The quiet flag matters,
    // since a loud teleport could load the level's scene.
    TeleportTo(GetLastLevelNum(), true);
    const int reached = GetLastestReachedLevel();
    if (reached >= 2 && Core::CrosssceneData::win) {
        // NOTE: the flag is nowhere cleared after a win, so the walk would replay on every later
        // return to the map, losses included; the walk takes it, so it shows once per win.
        Core::CrosssceneData::win = false;
        WalkTo(reached);
    } else {
        TeleportTo(reached, true);
    }
    CentreCamera();
}

void LevelsMap::CentreCamera() {
    MapScripts::MapCamera* camera = MapCamera.get();
    MapScripts::WaypointsMover* marker = WaypointsMover.get();
    if (camera && marker) camera->SetPosition(marker->transform().position().xy());
}

std::vector<MapLevel*> LevelsMap::GetMapLevels() {
    std::vector<MapLevel*> out;
    if (!_instance) return out;
    auto& stored = _instance->MapLevels;
    // Dead handles go first, so the loop at the end returns no null pointers. The scene is
    // searched again only when no stored level is left alive.
    stored.erase(std::remove_if(stored.begin(), stored.end(), [](const auto& h) { return !h.get(); }),
                 stored.end());
    if (stored.empty()) {
        std::vector<MapLevel*> found;
        _instance->engine().activeScene().ForEachObject([&found](engine::GameObject& o) {
            if (o.destroyed()) return;
            for (MapLevel* level : o.GetComponents<MapLevel>()) found.push_back(level);
        });
        // The stable sort keeps scene order among equal numbers, and GetLevel returns the first of
        // them.
        std::stable_sort(found.begin(), found.end(),
                         [](const MapLevel* a, const MapLevel* b) { return a->Number < b->Number; });
        for (MapLevel* level : found) stored.push_back(level->handle<MapLevel>());
    }
    for (const auto& h : stored) out.push_back(h.get());
    return out;
}

MapLevel* LevelsMap::GetLevel(int number) {
    for (MapLevel* level : GetMapLevels())
        if (level->Number == number) return level;
    return nullptr;
}

// Level 5 is locked while level 4 has 0 stars; level 1 is always open.
bool LevelsMap::IsLevelLocked(int number) {
    return number > 1 && Progress().LoadLevelStarsCount(number - 1) == 0;
}

// Takes the highest open level, not the end of an unbroken run: stars on level 4 alone make 5 the
// result, although 2 to 4 are locked. Without levels it is 1.
int LevelsMap::GetLastestReachedLevel() {
    int highest = 1;
    for (MapLevel* level : GetMapLevels())
        if (!IsLevelLocked(level->Number)) highest = std::max(highest, level->Number);
    return highest;
}

// Reached level 5 gives 4; reached level 1 stays 1.
int LevelsMap::GetLastLevelNum() {
    return std::max(1, GetLastestReachedLevel() - 1);
}

void LevelsMap::UpdateMapLevels() {
    for (MapLevel* level : GetMapLevels())
        level->UpdateState(Progress().LoadLevelStarsCount(level->Number), IsLevelLocked(level->Number));
}

void LevelsMap::TeleportTo(int number, bool quiet) {
    MapLevel* level = GetLevel(number);
    if (!level) return;
    level->SetEffect();
    if (level->IsLocked) {
        Log("Can't jump to locked level number " + std::to_string(number) + ".");
        return;
    }
    if (MapScripts::WaypointsMover* marker = WaypointsMover.get())
        if (engine::GameObject* pivot = level->PathPivot.get()) {
            const engine::Vector3 at = pivot->transform().position();
            // Only x and y come from the pivot; the marker keeps its own depth.
            marker->transform().position({at.x, at.y, marker->transform().position().z});
        }
    CharacterLevel = level->handle<MapLevel>();
    if (!quiet) RaiseLevelReached(number);
}

void LevelsMap::WalkTo(int number) {
    MapLevel* level = GetLevel(number);
    if (!level) return;
    level->SetEffect();
    // The walk starts at the level before the goal, wherever the character stood; if there is
    // none, the current CharacterLevel serves as the start.
    if (MapLevel* before = GetLevel(number - 1)) CharacterLevel = before->handle<MapLevel>();
    if (level->IsLocked) {
        Log("Can't go to locked level number " + std::to_string(number) + ".");
        return;
    }
    MapScripts::WaypointsMover* marker = WaypointsMover.get();
    MapLevel* from = CharacterLevel.get();
    if (!marker || !from) return;
    // The callback holds a handle and not `this`, because the map can be destroyed before the
    // marker arrives.
    marker->Move(from->PathPivot.get(), level->PathPivot.get(),
                 [self = handle<LevelsMap>(), number, target = level->handle<MapLevel>()] {
                     LevelsMap* map = self.get();
                     if (!map) return;
                     map->RaiseLevelReached(number);
                     map->CharacterLevel = target;
                     OnLevelReached.Raise();
                 });
}

void LevelsMap::RaiseLevelReached(int number) {
    MapLevel* level = GetLevel(number);
    if (level) {
        level->SetEffect();
        if (!level->SceneName.empty()) engine().LoadScene(level->SceneName);
    }
    // Raised even when no level has this number; only the effect and the scene need one.
    LevelReached.Raise(this, LevelReachedEventArgs{number});
}

void LevelsMap::OnLevelSelected(int number, bool fastStart) {
    if (!fastStart && IsLevelLocked(number)) {
        if (Core::IMapNotices* notices = Core::IMapNotices::instance) notices->LevelLocked(number);
    }
    // Listeners hear of open levels only, also on a fast start.
    if (!LevelSelected.Empty() && !IsLevelLocked(number))
        LevelSelected.Raise(_instance, LevelReachedEventArgs{number});
    Log("OnLevelSelected number:" + std::to_string(number));
    if (!_instance) return;
    // A fast start skips the marker's movement and the lock check, but reports the level as
    // reached just as the end of a walk does.
    if (fastStart) {
        MapLevel* level = GetLevel(number);
        if (level) level->SetEffect();
        _instance->RaiseLevelReached(number);
        if (level) _instance->CharacterLevel = level->handle<MapLevel>();
        OnLevelReached.Raise();
        return;
    }
    // With confirmation enabled the map does not move here; GoToLevel needs a call of its own.
    if (!_instance->IsConfirmationEnabled) GoToLevel(number);
}

void LevelsMap::GoToLevel(int number) {
    if (!_instance) return;
    if (_instance->TranslationType == MapScripts::TranslationType::Walk) {
        _instance->WalkTo(number);
    } else {
        _instance->TeleportTo(number, false);
    }
}

void LevelsMap::CompleteLevel(int number) {
    CompleteLevel(number, 1);
}

void LevelsMap::CompleteLevel(int number, int starsCount) {
    if (IsLevelLocked(number)) {
        Log("Can't complete locked level " + std::to_string(number) + ".");
        return;
    }
    if (starsCount < 1 || starsCount > 3) {
        Log("Can't complete level " + std::to_string(number) + ". Invalid stars count " +
            std::to_string(starsCount) + ".");
        return;
    }
    const int stored = Progress().LoadLevelStarsCount(number);
    // Keeps the best result: 3 stored stars stay 3 after a run with 1.
    Progress().SaveLevelStarsCount(number, std::max(stored, starsCount));
    // Needed at once, as the first stars on a level also unlock the next one.
    UpdateMapLevels();
}

// Without a map instance clicks count as disabled.
bool LevelsMap::GetIsClickEnabled() {
    return _instance && _instance->IsClickEnabled;
}

bool LevelsMap::IsStarsEnabled() {
    return _instance && _instance->StarsEnabled;
}

}  // namespace Zestora::Scripts::MapScripts
