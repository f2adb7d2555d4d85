#include "tavorin/loading/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"

namespace Tavorin::Scripts::Loading {

void SceneLoader::Start() {
    // Decided once: without a "game" scene the loader never becomes ready.
    ready_ = engine().HasScene("game");
}

void SceneLoader::LoadLevel(const std::string& sceneName) {
    if (!engine().HasScene(sceneName)) {
        engine::Log("SceneLoader: no scene named " + sceneName);
        return;
    }
    // Reached only for a known scene, so a refused name leaves the earlier request in place.
    requested_ = sceneName;
    engine().LoadScene(sceneName);
}

}  // namespace Tavorin::Scripts::Loading
