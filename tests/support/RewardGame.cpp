/*
 * Runs the game for one test: it makes an engine, lets the test write progress into that engine's
 * preferences, and then loads the "game" scene on top. Open loads the scene at once and runs three
 * frames, so progress, store file and replaced content have to be in place before it.
 */
#include "support/RewardGame.h"

#include <cstdio>

#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "support/FreshStatics.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTime.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace rewards_test {

RewardGame::RewardGame() {
    testsupport::FreshStatics::Reset();
    engine_ = std::make_unique<engine::Engine>();
    engine_->input().Resize({540, 960});
}

RewardGame::~RewardGame() {
    // The engine goes before the statics are reset; leaving it to the member's own destructor
    // would reverse that order.
    engine_.reset();
    testsupport::FreshStatics::Reset();
}

void RewardGame::Preload(const std::string& path, nlohmann::json content) {
    engine_->assets().Preload(path, std::move(content));
}

void RewardGame::UseStoreFile(const std::string& file) {
    engine_->SetPrefs(engine::Prefs::Open(file));
}

void RewardGame::Won(int levels, int stars) {
    engine::Prefs& p = prefs();
    for (int n = 1; n <= levels; ++n) {
        char key[48];
        std::snprintf(key, sizeof key, "Level.%03d.StarsCount", n);
        p.SetInt(key, stars);
    }
    // Won(3, 2) stores 2 stars for each of levels 1 to 3, then 4 as open and next level and 6 as
    // total.
    p.SetInt(PrefKeys::OpenLevel, levels + 1);
    p.SetInt(PrefKeys::NextLevel, levels + 1);
    p.SetInt(PrefKeys::TotalStar, levels * stars);
    p.Save();
}

void RewardGame::Open() {
    // Unless the test says otherwise, today's daily reward was taken, so no daily panel opens.
    if (!prefs().HasKey(PrefKeys::DateReward)) {
        using Zestora::Scripts::System::DateTimeText;
        prefs().SetString(PrefKeys::DateReward,
                          DateTimeText::Format(Zestora::Scripts::System::ServerTime::DeviceNow()));
    }
    app::RegisterGame(*engine_, {});
    engine_->LoadSceneNow("game");
    engine_->RunFrames(3);
}

}  // namespace rewards_test
