#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace engine {
class UiImage;
class UiProgressBar;
class UiRect;
class UiText;
}  // namespace engine

namespace Zestora::Scripts::View {

// Shows the level's score bar (ProgressBarScript's fill) with its three star marks placed at the
// star scores along the bar, lit once reached, and the score as a number.
class ScoreBarView : public engine::Component {
public:
    engine::Handle<engine::UiProgressBar> bar;
    std::array<engine::Handle<engine::UiImage>, 3> starMarks;
    engine::Handle<engine::UiText> scoreText;

    static constexpr engine::Color kStarLit = engine::Color::Rgb(0xffd84a);
    static constexpr engine::Color kStarDim = engine::Color::Rgb(0x4a4f78);

    void Update() override;

    // Where a star mark sits along the bar (0 .. 1): its score over the third star's score.
    [[nodiscard]] static float MarkPosition(int starScore, int topScore);
    // Moves marks closer than `gap` (a share of the bar) apart, the third staying where it is,
    // so close star scores never draw one star over another. Positions stay in 0 .. 1.
    [[nodiscard]] static std::array<float, 3> Spread(std::array<float, 3> marks, float gap);

private:
    // The width of a mark as a share of the bar's (0 without both).
    [[nodiscard]] float MarkGap() const;
};

}  // namespace Zestora::Scripts::View
