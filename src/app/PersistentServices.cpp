#include "app/PersistentServices.h"

#include "tavorin/services/AnalyticsManager.h"
#include "tavorin/services/CrashTestManager.h"
#include "tavorin/services/GuidManager.h"
#include "tavorin/services/RemoteConfigManager.h"

namespace app {

void PlacePersistentServices(engine::Scene& scene) {
    // The identifier first: the analytics check and the first fetch already send it.
    if (!GuidManager::THIS) scene.CreateObject("GuidManager").AddComponent<GuidManager>();
    if (!AnalyticsManager::THIS) {
        engine::GameObject& analytics = scene.CreateObject("AnalyticsManager");
        analytics.AddComponent<AnalyticsManager>();
        analytics.AddComponent<CrashTestManager>();
    }
    if (!RemoteConfigManager::THIS)
        scene.CreateObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
}

}  // namespace app
