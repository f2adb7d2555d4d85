#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/events/Subscription.h"
#include "zestora/system/DateTimeText.h"

namespace engine {
class TextRenderer;
class UiText;
}  // namespace engine

namespace Zestora::Scripts::GUI {

// The lives widget: settles the time spent away on the first server time, then gives back one
// life per restore interval and shows the time to the next one, or "   Full".
class LIFESAddCounter : public engine::Component {
public:
    // A still window is woken this long after a shown second ends, so the frame lands past it.
    static constexpr double kPastTheSecond = 0.001;
    // The text it writes, found on its own object at start: a world text or a UI text.
    engine::TextRenderer* text = nullptr;
    engine::UiText* uiText = nullptr;
    float TotalTimeForRestLife = 900;
    bool startTimer = false;

    LIFESAddCounter() = default;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Settles the time since the last exit; true when the timer should run from now on.
    bool CheckPassedTime();
    // Runs the shared timer on by t seconds; gives back at most one life.
    void TimeCount(float t);

    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // "mm:ss", or "hh:mm:ss" when the interval has hours.
    [[nodiscard]] std::string TimeLeftText() const;

private:
    [[nodiscard]] static bool LivesBelowCap();
    [[nodiscard]] bool TimeAvailable() const;
    // Marks the time up to now as settled: DateOfExit = the server time now.
    void Settle();
    void ShowText();
    // Runs the shared timer by this frame's duration, unless another widget already did.
    void TickThisFrame();

    engine::Subscription pauseSubscription_;
    engine::Subscription quitSubscription_;
    engine::Subscription dateSubscription_;
    bool waitingForFreshTime_ = false;
};

}  // namespace Zestora::Scripts::GUI
