#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunStatics.h"
#include "engine/events/Subscription.h"
#include "engine/tween/TweenHandle.h"
#include "zestora/core/IContinueOffer.h"
#include "zestora/menus/AnimationEventManager.h"

namespace Tavorin::Scripts::Menus::PreFailed {

// Opens the continue offer half a second after a failed level and decides when its video button
// shows: while a continue video is loaded and the one video continue of this level attempt is not
// yet taken. A video watched to the end continues the level (3 moves, or the level's extra
// seconds on a timed level). It takes the continue offer over from the framework's opener.
class PreFailedManager : public engine::Component, public Zestora::Scripts::Core::IContinueOffer {
public:
    static inline PreFailedManager* THIS = nullptr;
    static constexpr float kDelaySeconds = 0.5f;

    bool isFirstFail = true;
    engine::Handle<engine::GameObject> Buttons;
    engine::Handle<engine::GameObject> VideoBtn;
    engine::Handle<Zestora::Scripts::Menus::AnimationEventManager> animationEventManager;

    ~PreFailedManager() override;

    void ShowPanel() override;
    void ChangeFirstFlag(bool flag) { isFirstFail = flag; }
    void OnLevelLoaded() { isFirstFail = true; }
    void OnEnterGame();
    void adsShowLoadedEvent();
    void adsShowOverEvent();
    void adsCloseEvent();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenOffer();
    void Subscribe();
    void ShowVideoButton(bool on);
    [[nodiscard]] bool OfferWaiting() const;

    bool started_ = false;
    engine::TweenHandle delay_;
    std::vector<engine::Subscription> subscriptions_;

    static inline const engine::RunStatics::Hook statics_{"PreFailedManager", THIS};
};

}  // namespace Tavorin::Scripts::Menus::PreFailed
