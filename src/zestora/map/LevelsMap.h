#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "engine/events/SubscriberList.h"
#include "zestora/map/IMapProgressManager.h"
#include "zestora/map/LevelReachedEventArgs.h"
#include "zestora/map/MapLevel.h"

namespace Zestora::Scripts::MapScripts {

class MapCamera;
class WaypointsMover;

enum class TranslationType : std::int32_t { Teleportation = 0, Walk = 1 };

// The level map: the buttons with their locks and stars, the player's marker and the map events
// the wallet answers with the level start menu. One per map scene, reached through static calls
// that act on `_instance`.
class LevelsMap : public engine::Component {
public:
    using LevelEvent = engine::SubscriberList<LevelsMap*, const LevelReachedEventArgs&>;

    static inline LevelsMap* _instance = nullptr;
    static inline std::unique_ptr<IMapProgressManager> _mapProgressManager;
    // A level button was chosen.
    static inline LevelEvent LevelSelected;
    // The marker arrived after a walk or a fast start.
    static inline engine::SubscriberList<> OnLevelReached;

    // The buttons exist in the scene; only then does the map refresh itself when enabled.
    bool IsGenerated = true;
    int Count = 10;
    engine::Handle<MapScripts::WaypointsMover> WaypointsMover;
    engine::Handle<MapLevel> CharacterLevel;
    MapScripts::TranslationType TranslationType = MapScripts::TranslationType::Walk;
    bool StarsEnabled = true;
    MapScripts::StarsType StarsType = MapScripts::StarsType::Separated;
    bool ScrollingEnabled = true;
    engine::Handle<MapScripts::MapCamera> MapCamera;
    bool IsClickEnabled = true;
    // A tap only raises LevelSelected and leaves the marker where it is.
    bool IsConfirmationEnabled = true;
    // Ordered by number; filled on first use.
    std::vector<engine::Handle<MapLevel>> MapLevels;
    // The marker arrived at a level.
    LevelEvent LevelReached;

    [[nodiscard]] static std::vector<MapLevel*> GetMapLevels();
    [[nodiscard]] static MapLevel* GetLevel(int number);
    [[nodiscard]] static bool IsLevelLocked(int number);
    // The level before the newest open one, at least 1.
    [[nodiscard]] static int GetLastLevelNum();
    // The highest open level.
    [[nodiscard]] static int GetLastestReachedLevel();
    static void UpdateMapLevels();
    static void OnLevelSelected(int number, bool fastStart);
    static void GoToLevel(int number);
    // Development tools: stores the better of the stored and the given stars (1 to 3).
    static void CompleteLevel(int number);
    static void CompleteLevel(int number, int starsCount);
    [[nodiscard]] static bool GetIsClickEnabled();
    [[nodiscard]] static bool IsStarsEnabled();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static IMapProgressManager& Progress();
    void Refresh();
    void TeleportTo(int number, bool quiet);
    void WalkTo(int number);
    void RaiseLevelReached(int number);
    void CentreCamera();

    engine::InstanceSlot<LevelsMap> slot_{_instance, this};

    static inline const engine::RunStatics::Hook statics_{"LevelsMap", _instance, _mapProgressManager,
                                                          LevelSelected, OnLevelReached};
};

}  // namespace Zestora::Scripts::MapScripts
