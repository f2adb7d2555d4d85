#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Tavorin::Scripts::Loading {

// The scene loader with its own loading screen: it is ready once it has read its list of scenes
// (on its first frame), and it loads a scene by name.
class SceneLoader : public engine::Component {
public:
    // Volume of the loading screen's background audio (0 to 1).
    float audioVolume = 1.0f;

    [[nodiscard]] bool isReady() const { return ready_; }
    [[nodiscard]] const std::string& requestedScene() const { return requested_; }
    void LoadLevel(const std::string& sceneName);

    void Start() override;

private:
    bool ready_ = false;
    std::string requested_;
};

}  // namespace Tavorin::Scripts::Loading
