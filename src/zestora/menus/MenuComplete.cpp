/*
 * Shows the result of a won level and then moves the saved progress on. OnOpen fills in level and
 * score with the stars dark, OnOpened lights them one by one, and Continue closes the popup before
 * ProgressUpdate saves and loads the map.
 */
#include "zestora/menus/MenuComplete.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/menus/MenuWidgets.h"

namespace Zestora::Scripts::Menus {

using Core::LevelManager;

void MenuComplete::OnOpen() {
    LevelManager* lm = LevelManager::THIS;
    const int level = lm ? lm->currentLevel : engine().prefs().GetInt(Core::PrefKeys::OpenLevel, 1);
    SetText(gameObject(), "Image/Level", "Level " + std::to_string(level));
    SetText(gameObject(), "Image/Score/Value", std::to_string(LevelManager::GetScore()));
    if (engine::GameObject* row = gameObject().Find("Image/Stars")) SetStars(*row, 0);
}

void MenuComplete::OnOpened() {
    // The stars light up one after another, each with a little bump.
    const int stars = LevelManager::THIS ? std::clamp(LevelManager::THIS->stars, 0, 3) : 0;
    engine::GameObject* row = gameObject().Find("Image/Stars");
    if (!row || stars == 0) return;
    // The value runs from 0 to the star count at 0.35 seconds a star, so three stars take 1.05
    // seconds. The callbacks hold a handle to the row and do nothing once it is gone.
    starTween_ = engine()
                     .tweens()
                     .Value(0, static_cast<float>(stars), 0.35f * static_cast<float>(stars),
                            [row = row->handle(), stars](float t) {
                                if (!row) return;
                                // The whole part picks the star and the fraction drives its bump:
                                // t = 1.5 lights two stars and scales the second to 1.35. The min
                                // keeps t = 3 from asking for a fourth.
                                const int lit = std::min(stars, static_cast<int>(t) + 1);
                                SetStars(*row.get(), lit);
                                const float phase = t - std::floor(t);
                                if (engine::GameObject* star = row->Find("Star" + std::to_string(lit))) {
                                    const float s =
                                        1.f + 0.35f * std::sin(std::min(phase, 1.f) * engine::kPi);
                                    star->transform().localScale({s, s, 1});
                                }
                            })
                     .SetEase(engine::Ease::Linear)
                     .SetUnscaled()
                     .SetTarget(life().Watch())
                     .OnComplete([row = row->handle(), stars] {
                         // Puts every star back to normal size, since a step may have left one
                         // enlarged.
                         if (!row) return;
                         SetStars(*row.get(), stars);
                         for (int i = 1; i <= 3; ++i)
                             if (engine::GameObject* star = row->Find("Star" + std::to_string(i)))
                                 star->transform().localScale({1, 1, 1});
                     });
}

void MenuComplete::ContinueClicked() {
    Click();
    // The star animation is ended before the popup starts to close.
    starTween_.Kill(true);
    Close([this] { ProgressUpdate(); });
}

void MenuComplete::ProgressUpdate() {
    engine::Prefs& prefs = engine().prefs();
    const int current =
        LevelManager::THIS ? LevelManager::THIS->currentLevel : prefs.GetInt(Core::PrefKeys::OpenLevel, 1);
    const int openLevel = current + 1;
    prefs.SetInt(Core::PrefKeys::OpenLevel, openLevel);
    const int nextLevel = prefs.GetInt(Core::PrefKeys::NextLevel, 0);
    // On a first win of level 1 the stored 0 becomes 1 here, and the next line raises it to 2.
    if (nextLevel == 0) prefs.SetInt(Core::PrefKeys::NextLevel, 1);
    // Progress is never lowered: replaying level 3 with 9 stored sets "OpenLevel" to 4 and leaves
    // the 9.
    if (openLevel > nextLevel) prefs.SetInt(Core::PrefKeys::NextLevel, openLevel);
    prefs.Save();
    // Set before the scene load, so the map finds it when it starts.
    Core::CrosssceneData::openNextLevel = true;
    LoadMapScene(engine());
}

}  // namespace Zestora::Scripts::Menus
