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

float ScoreBarView::MarkPosition(int starScore, int topScore) {
    if (topScore <= 0) return 1;
    return std::clamp(static_cast<float>(starScore) / static_cast<float>(topScore), 0.f, 1.f);
}

void ScoreBarView::Update() {
    const auto* controller = Core::LevelManager::THIS;
    if (!controller) return;
    const Level::LevelData& level = controller->levelData;
    const Level::ProgressBarScript* progress = Level::ProgressBarScript::Instance;
    if (engine::UiProgressBar* b = bar.get()) b->value(progress ? progress->fill : 0.f);
    const int scores[3] = {level.star1, level.star2, level.star3};
    for (std::size_t i = 0; i < starMarks.size(); ++i) {
        engine::UiImage* mark = starMarks[i].get();
        if (!mark) continue;
        if (auto* rect = mark->gameObject().GetComponent<engine::UiRect>()) {
            const float x = MarkPosition(scores[i], level.star3);
            rect->anchorMin = rect->anchorMax = {x, 0.5f};
        }
        mark->color = controller->stars > static_cast<int>(i) ? kStarLit : kStarDim;
    }
    if (engine::UiText* t = scoreText.get()) t->text = std::to_string(Core::LevelManager::Score);
}

}  // namespace Zestora::Scripts::View
