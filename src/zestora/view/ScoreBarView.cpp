/*
 * Copies the level's progress into the bar, the star marks and the score text on each Update,
 * keeping no state of its own. Star scores become shares of the bar in MarkPosition, Spread moves
 * them apart by MarkGap, and the results are written to the marks' anchors. A missing widget is
 * skipped.
 */
#include "zestora/view/ScoreBarView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ui/UiImage.h"
#include "engine/render/ui/UiProgressBar.h"
#include "engine/render/ui/UiRect.h"
#include "engine/render/ui/UiText.h"
#include "zestora/core/LevelManager.h"
#include "zestora/level/ProgressBarScript.h"

namespace Zestora::Scripts::View {

float ScoreBarView::MarkGap() const {
    const engine::UiProgressBar* b = bar.get();
    const engine::UiImage* mark = starMarks[0].get();
    const auto* barRect = b ? b->gameObject().GetComponent<engine::UiRect>() : nullptr;
    const auto* markRect = mark ? mark->gameObject().GetComponent<engine::UiRect>() : nullptr;
    // The width test also guards the division below. A gap of 0 leaves Spread only keeping the
    // marks in order.
    if (!barRect || !markRect || barRect->size.x <= 0) return 0;
    // A little air between two stars as well.
    return markRect->size.x * 1.25f / barRect->size.x;
}

float ScoreBarView::MarkPosition(int starScore, int topScore) {
    // Without a top score there is nothing to divide by, so the mark goes to the end of the bar.
    if (topScore <= 0) return 1;
    return std::clamp(static_cast<float>(starScore) / static_cast<float>(topScore), 0.f, 1.f);
}

std::array<float, 3> ScoreBarView::Spread(std::array<float, 3> marks, float gap) {
    // Three marks need two gaps, so more than 0.5 could not fit in 0 .. 1 and would give the last
    // clamp a lower bound above its upper one.
    gap = std::clamp(gap, 0.f, 0.5f);
    // Pushes left from the third mark, then right again from 0 for marks that ran off the start.
    // With gap 0.2, marks 0.1, 0.15, 0.9 become -0.05, 0.15, 0.9 here and 0, 0.2, 0.9 at the end.
    for (std::size_t i = marks.size() - 1; i > 0; --i) marks[i - 1] = std::min(marks[i - 1], marks[i] - gap);
    marks[0] = std::max(marks[0], 0.f);
    for (std::size_t i = 1; i < marks.size(); ++i) marks[i] = std::clamp(marks[i], marks[i - 1] + gap, 1.f);
    return marks;
}

void ScoreBarView::Update() {
    const auto* controller = Core::LevelManager::THIS;
    if (!controller) return;
    const Level::LevelData& level = controller->levelData;
    const Level::ProgressBarScript* progress = Level::ProgressBarScript::Instance;
    if (engine::UiProgressBar* b = bar.get()) b->value(progress ? progress->fill : 0.f);
    const int scores[3] = {level.star1, level.star2, level.star3};
    std::array<float, 3> places{};
    const float gap = MarkGap();
    // The third star's mark stays on the bar rather than hanging off its end.
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i] = std::min(MarkPosition(scores[i], level.star3), 1 - gap / 2);
    places = Spread(places, gap);
    for (std::size_t i = 0; i < starMarks.size(); ++i) {
        engine::UiImage* mark = starMarks[i].get();
        if (!mark) continue;
        if (auto* rect = mark->gameObject().GetComponent<engine::UiRect>()) {
            // Centred on its place, so the gap between places is the gap between stars.
            rect->anchorMin = rect->anchorMax = {places[i], 0.5f};
            rect->pivot = {0.5f, 0.5f};
        }
        // Stars count from 1 and marks from 0: two stars light marks 0 and 1.
        mark->color = controller->stars > static_cast<int>(i) ? kStarLit : kStarDim;
    }
    if (engine::UiText* t = scoreText.get()) t->text = std::to_string(Core::LevelManager::GetScore());
}

}  // namespace Zestora::Scripts::View
