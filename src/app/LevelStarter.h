#pragma once
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/LevelRequest.h"

namespace app {

// Opens one level as soon as the game scene runs (the window's --level and screenshots): hands the
// request to the scene's controller, which then starts without the map, and prepares the level as
// the play button would.
class LevelStarter : public engine::Component {
public:
    LevelStarter(Zestora::Scripts::Core::LevelRequest request,
                 Zestora::Scripts::Core::LevelManager& controller)
        : request_(request), controller_(controller.handle<Zestora::Scripts::Core::LevelManager>()) {}

    void Awake() override;
    void Update() override;

private:
    Zestora::Scripts::Core::LevelRequest request_;
    engine::Handle<Zestora::Scripts::Core::LevelManager> controller_;
    bool started_ = false;
};

}  // namespace app
