#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "engine/tween/TweenHandle.h"

namespace Zestora::Scripts::Menus {

// Common behaviour of the level's framework menus: the panel (child "Panel") pops in when the
// menu is shown and shrinks away on Close, which hides the object and then runs the follow-up.
// The animations run on unscaled time so a paused or slowed game does not hold them.
class MenuPopup : public engine::Component {
public:
    static constexpr float kOpenSeconds = 0.22f;
    static constexpr float kCloseSeconds = 0.15f;

    // Plays the closing animation, hides the menu, then runs `after`. A second call while closing
    // is ignored, so a double click cannot run the follow-up twice; a hidden menu runs it at once.
    void Close(std::function<void()> after = {});
    [[nodiscard]] bool closing() const { return closing_; }

    // Where a shop sends a player short of gems: the registry's gem shop, or this hook when the
    // game provides its own; otherwise only a log line.
    static inline std::function<void()> gemsShopHook;
    static void ShowGemsShop();
    // Back to the map: shows the registry's loading panel and loads the map scene through this
    // hook when the game provides one, otherwise reloads the active scene (the map and the level
    // share the "game" scene; a fresh controller enters the map on its first frame).
    static inline std::function<void(engine::Engine&)> loadMapScene;
    static void LoadMapScene(engine::Engine& engine);

    // The child that pops in and out.
    std::string panelName = "Panel";

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The menu is being shown: fill in its texts.
    virtual void OnOpen() {}
    // The opening animation has finished.
    virtual void OnOpened() {}
    // The click every button handler starts with.
    void Click();

private:
    void Animate(float scaleFrom, float scaleTo, float alphaFrom, float alphaTo, float seconds,
                 std::function<void()> done);

    engine::TweenHandle tween_;
    bool closing_ = false;

    static inline const engine::RunStatics::Hook statics_{"MenuPopup", gemsShopHook, loadMapScene};
};

}  // namespace Zestora::Scripts::Menus
