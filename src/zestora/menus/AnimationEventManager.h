#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "engine/events/Subscription.h"

namespace Zestora::Scripts::Menus {

// Action handler of the video buttons: on the continue offer ("PreFailed") the video continue,
// on the life shop ("LiveShop") the life video. The advert layer plugs in the continue video;
// without one loaded the video button only hides itself.
class AnimationEventManager : public engine::Component {
public:
    // Whether a continue video is loaded.
    static inline std::function<bool()> videoLoaded;
    // Shows the continue video (its reward later calls FailedVideoCompleted).
    static inline std::function<void()> showVideo;
    // Reports the video continue to analytics ("addFive" with "ads").
    static inline std::function<void()> reportAddFive;
    // Reports the life video to analytics ("addLife").
    static inline std::function<void()> reportAddLife;

    // The video was watched to the end: the continue with the advert bonus.
    void FailedVideoCompleted();
    // The video button's handler.
    void ShowAds();

private:
    void ShowLifeVideo();
    void BringBackLifeShop();

    engine::Subscription lifeVideoEnded_;

    static inline const engine::RunStatics::Hook statics_{"AnimationEventManager", videoLoaded, showVideo,
                                                          reportAddFive, reportAddLife};
};

}  // namespace Zestora::Scripts::Menus
