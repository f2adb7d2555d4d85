#include "tavorin/loading/LoadingStartManager.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "tavorin/services/AnalyticsManager.h"

namespace Tavorin::Scripts::Loading {

void LoadingStartManager::Start() {
    if (engine::GameObject* canvas = cavas.get()) engine().DontDestroyOnLoad(*canvas);
    if (SceneLoader* loader = bl.get())
        loader->audioVolume = engine().prefs().GetInt(PrefKeys::Music, 0) > 0 ? 1.0f : 0.0f;
    ShowRandomLoadingPicture(Loadings, engine().random().cosmetic);
    waitStart_ = engine().clock().unscaledTime();
}

// NOTE: the analytics service may never answer (no network, a failing SDK); after a bounded wait
// the game goes on without it rather than keeping the player on the loading picture for ever.
// Without an analytics manager there is nothing to wait for.
bool LoadingStartManager::AnalyticsReady() {
    const AnalyticsManager* analytics = AnalyticsManager::THIS;
    if (!analytics || analytics->inited || gaveUpWaiting_) return true;
    if (engine().clock().unscaledTime() - waitStart_ < kAnalyticsWaitSeconds) return false;
    gaveUpWaiting_ = true;
    engine::Log("LoadingStartManager: analytics not ready after 3 s, loading the game without it");
    return true;
}

void LoadingStartManager::Update() {
    SceneLoader* loader = bl.get();
    if (!loader || !loader->isReady() || loading || loadNextScene) return;
    if (!AnalyticsReady()) return;
    loader->LoadLevel("game");
    loading = true;
    loadNextScene = true;
}

void LoadingStartManager::AppTrackingTransparencyExampleOn_OnAuthorizationed() {
    ATTInToNextScene = true;
    engine().prefs().SetInt(PrefKeys::AdsRequest, 1);
    engine().prefs().Save();
}

}  // namespace Tavorin::Scripts::Loading
