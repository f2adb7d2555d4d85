#pragma once
#include "engine/core/Component.h"
#include "engine/task/TaskHandle.h"

namespace Zestora::Scripts::View {

// A word or banner on the level canvas: each time it is shown it grows in with a small
// overshoot; with `showSeconds` above 0 it hides itself again after that time (praise words and
// the "no more matches" banner are only ever switched on by the game).
class BannerView : public engine::Component {
public:
    float growSeconds = 0.28f;
    float showSeconds = 1.2f;

    void OnEnable() override;
    void OnDisable() override;

    // Scale of the grow-in at `t` seconds: from 0.2 up past 1 and back to 1.
    [[nodiscard]] static float GrowScale(float t, float growSeconds);

private:
    engine::Task Play();
    engine::TaskHandle task_;
    bool hiding_ = false;
};

}  // namespace Zestora::Scripts::View
