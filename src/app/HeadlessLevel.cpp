#include "app/HeadlessLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/LevelProblem.h"
#include "engine/core/RunStatics.h"
#include "engine/render/ui/UiText.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/IAdsCoordinator.h"
#include "zestora/core/IAnalyticsManager.h"
#include "zestora/core/IBoostTutorial.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/LevelRestart.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/items/Item.h"
#include "zestora/level/AI.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/FieldGravity.h"
#include "zestora/level/OrientationGameCameraHandle.h"
#include "zestora/level/Square.h"
#include "zestora/menus/PreFailed.h"
#include "zestora/system/MenuReference.h"

namespace app {

namespace Core = Zestora::Scripts::Core;
using Core::GameState;
using Core::LevelManager;

namespace {

// The level is played as its start menu starts it: the boost tutorial lets play begin at once.
class StartPlaying : public Core::IBoostTutorial {
public:
    void Check() override {
        if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::Playing);
    }
    void HideTavTutorial() override {}
};

// No adverts and no analytics are wanted by a headless run.
class NoAds : public Core::IAdsCoordinator {
public:
    void OnGamingAdsCheck() override {}
    void OnMapAdsCheck() override {}
};

class NoAnalytics : public Core::IAnalyticsManager {
public:
    void PlayLevelOnClick(int) override {}
    void WinLevel(int) override {}
    void LostLevel(int) override {}
};

// Asked every frame: the squares are read in place rather than listed.
bool AnyPieceMoving(const Zestora::Scripts::Level::FieldBoard& field) {
    for (const auto* square : field.squaresArray) {
        const auto* piece = square ? square->item : nullptr;
        if (piece && (piece->falling || piece->destroying || piece->dragThis)) return true;
    }
    return false;
}

}  // namespace

// The outside services the controller reaches through process-wide slots; the continue offer is
// left empty, which the controller takes as a declined offer.
struct HeadlessLevel::Services {
    StartPlaying tutorial;
    NoAds ads;
    NoAnalytics analytics;
};

HeadlessLevel::HeadlessLevel(HeadlessLevelOptions options)
    : options_(std::move(options)), services_(std::make_unique<Services>()) {
    engine::RunStatics::ResetAll();
    engine::EngineOptions engineOptions;
    engineOptions.seed = options_.seed;
    engineOptions.virtualStep = options_.step;
    engineOptions.assetsRoot =
        options_.assetsRoot.empty() ? engine::Assets::FindDefaultRoot() : options_.assetsRoot;
    engine_ = std::make_unique<engine::Engine>(engineOptions);
    if (options_.sharedAssets) engine_->assets().ShareCacheWith(*options_.sharedAssets);
    engine::Publish(Core::IBoostTutorial::instance, &services_->tutorial);
    engine::Publish(Core::IAdsCoordinator::instance, &services_->ads);
    engine::Publish(Core::IAnalyticsManager::instance, &services_->analytics);
}

HeadlessLevel::~HeadlessLevel() {
    engine_.reset();
    engine::RunStatics::ResetAll();
}

bool HeadlessLevel::Start(std::string& error) {
    const std::string path = "Levels/Level_" + std::to_string(options_.level);
    if (options_.levelFile) engine_->assets().Preload(path, *options_.levelFile);
    if (!engine_->assets().LoadJson(path)) {
        error = LevelProblem(engine_->assets(), options_.level);
        if (error.empty())
            error = "level " + std::to_string(options_.level) + " not found under " +
                    engine_->assets().root().string();
        return false;
    }
    int builds = 0;
    engine_->RegisterScene("game", [this, builds](engine::Scene& scene) mutable {
        // A lost level under the debug autoplay may still restart itself by reloading the scene;
        // the run is over by then, so the reload builds nothing.
        if (builds++ == 0) BuildScene(scene);
    });
    engine_->LoadSceneNow("game");
    // The first frame loads the debug settings; the level request keeps the map away.
    engine_->RunFrames(1);
    LevelManager& lm = controller();
    // The autoplay's moves are made from RunToEnd, as a player makes them; the controller's own
    // debug autoplay stays off.
    lm.DebugSettings.AI = false;
    // Board speed is the same in every run: the debug time scales are development switches.
    lm.DebugSettings.TimeScaleItems = 1.0f;
    lm.DebugSettings.TimeScaleUI = 1.0f;
    lm.DebugSettings.enableHotkeys = false;
    startTime_ = engine_->clock().time();
    lm.OpenRequestedLevel();
    if (lm.fieldBoards.empty()) {
        // The definition failed to read: say where, as the level check does.
        error = LevelProblem(engine_->assets(), options_.level);
        if (error.empty())
            error = "level " + std::to_string(options_.level) + " has no field that can be played";
        return false;
    }
    constexpr double kStartSeconds = 60;
    while (!decided() && lm.gameStatus() != GameState::Playing) {
        if (seconds() > kStartSeconds) {
            error = "level " + std::to_string(options_.level) + " never reached play";
            return false;
        }
        engine_->Frame();
    }
    return true;
}

LevelEnd HeadlessLevel::RunToEnd(double maxSeconds) {
    // A board that stayed quiet through one whole frame has no work left over in any component
    // (queues filled during a turn are drained by their next update), so until the next timer the
    // frames would run idle.
    constexpr int kMaxSkippedFrames = 1 << 20;
    bool wasQuiet = false;
    bool searched = false;  // the move finder has looked at the board since it came to rest
    while (!decided()) {
        if (options_.autoplay && !searched && Movable()) {
            searched = true;
            if (AutoplayMove()) {
                // After the gesture the board is looked at afresh, also when it stayed still.
                searched = false;
                wasQuiet = false;
                continue;
            }
            // A move that could not be made is looked for again, elsewhere, at the next frame.
            searched = !retryElsewhere_;
        } else if (!IsStill()) {
            searched = false;
        }
        if (seconds() > maxSeconds) {
            const LevelManager& lm = controller();
            end_ = {LevelOutcome::Stuck,
                    LevelManager::GetScore(),
                    lm.stars,
                    std::max(0, lm.levelData.Limit()),
                    lm.MoveID(),
                    movesPlayed_};
            break;
        }
        engine_->Frame();
        ++framesRun_;
        // The engine's own conditions are cheap; the board's are a scan of the field.
        const bool quiet = options_.skipIdle && !decided() && engine_->tweens().ActiveCount() == 0 &&
                           !engine_->tasks().NextWake().soon && IsQuiet();
        if (quiet && wasQuiet) framesSkipped_ += engine_->SkipIdleFrames(kMaxSkippedFrames);
        wasQuiet = quiet;
    }
    return end_;
}

bool HeadlessLevel::IsStill() const {
    const LevelManager& lm = controller();
    switch (lm.gameStatus()) {
        case GameState::Win:
        case GameState::GameOver:
        case GameState::BombFailed:
            return true;
        case GameState::Playing: {
            if (lm.DragBlocked() || lm.findMatchesStarted) return false;
            const auto* board = field();
            return !board || !AnyPieceMoving(*board);
        }
        default:
            return false;
    }
}

bool HeadlessLevel::IsQuiet() const {
    const auto* board = field();
    if (!board) return false;
    if (const auto* gravity = board->gameObject().GetComponent<Zestora::Scripts::Level::FieldGravity>())
        if (gravity->AnyFalling() || gravity->WouldMove()) return false;
    // Asked after every frame: the squares are read in place rather than listed.
    for (const auto* square : board->squaresArray)
        if (square && square->item && square->item->dragThis) return false;
    return true;
}

bool HeadlessLevel::RunUntilStill(double maxSeconds) {
    const double until = seconds() + maxSeconds;
    while (!IsStill()) {
        if (seconds() > until) return false;
        engine_->Frame();
    }
    return true;
}

LevelManager& HeadlessLevel::controller() const {
    return *LevelManager::THIS;
}

Zestora::Scripts::Level::FieldBoard* HeadlessLevel::field() const {
    return LevelManager::THIS ? LevelManager::THIS->field() : nullptr;
}

double HeadlessLevel::seconds() const {
    return engine_->clock().time() - startTime_;
}

void HeadlessLevel::OnStateEntering(GameState state) {
    if (state != GameState::PreWinAnimations && state != GameState::PreFailed) return;
    LevelManager& lm = controller();
    // The targets are met (or the limit ran out) now, before the bonus trails spend what is left.
    if (state == GameState::PreWinAnimations && !targetsMet_) {
        targetsMet_ = true;
        limitAtTargets_ = std::max(0, lm.levelData.Limit());
        movesAtTargets_ = lm.MoveID();
        bonusStarted_ = seconds();
    }
    // The run ends with the level: the debug autoplay would restart a decided level at once,
    // before the bonus sequence has played and the result is stored.
    lm.DebugSettings.AI = false;
}

void HeadlessLevel::OnState(GameState state) {
    switch (state) {
        case GameState::Win:
            if (ResultStored()) {
                const LevelManager& lm = controller();
                end_ = {LevelOutcome::Win,        LevelManager::GetScore(), lm.stars,
                        limitAtTargets_,          movesAtTargets_,          movesPlayed_,
                        seconds() - bonusStarted_};
            }
            break;
        case GameState::PreFailed:
        case GameState::GameOver:
        case GameState::BombFailed:
            Decide(LevelOutcome::Lose);
            break;
        default:
            break;
    }
}

bool HeadlessLevel::ResultStored() const {
    const LevelManager& lm = controller();
    engine::Prefs& prefs = engine_->prefs();
    const std::string starsKey = Zestora::Scripts::Core::PrefKeys::LevelStars(lm.currentLevel);
    return targetsMet_ && prefs.GetInt(Zestora::Scripts::Core::PrefKeys::ReachedLevel, 0) > lm.currentLevel &&
           prefs.GetInt(starsKey, 0) >= lm.stars;
}

void HeadlessLevel::Decide(LevelOutcome outcome) {
    if (decided()) return;
    const LevelManager& lm = controller();
    end_ = {outcome,     LevelManager::GetScore(), lm.stars, std::max(0, lm.levelData.Limit()), lm.MoveID(),
            movesPlayed_};
}

void HeadlessLevel::BuildScene(engine::Scene& scene) {
    using engine::GameObject;
    auto inactive = [&scene](const char* name, engine::Transform* parent = nullptr) -> GameObject& {
        GameObject& o = scene.CreateObject(name, parent);
        o.SetActive(false);
        return o;
    };

    GameObject& menus = scene.CreateObject("CanvasGlobal");
    auto& registry = menus.AddComponent<Zestora::Scripts::System::MenuReference>();
    GameObject& complete = inactive("MenuComplete", &menus.transform());
    GameObject& image = scene.CreateObject("Image", &complete.transform());
    scene.CreateObject("WinGetCoinText", &image.transform()).AddComponent<engine::UiText>();
    scene.CreateObject("CoinIcon", &image.transform());
    scene.CreateObject("CoinAnimEnd", &image.transform());
    GameObject& gems = scene.CreateObject("Gems", &complete.transform());
    GameObject& gemsImage = scene.CreateObject("Image", &gems.transform());
    scene.CreateObject("Gems", &gemsImage.transform()).AddComponent<engine::UiText>();
    registry.MenuComplete = complete.handle();
    registry.MenuFailed = inactive("MenuFailed", &menus.transform()).handle();
    GameObject& preFailed = inactive("PreFailed", &menus.transform());
    preFailed.AddComponent<Zestora::Scripts::Menus::PreFailed>();
    registry.PreFailed = preFailed.handle();
    registry.PreCompleteBanner = inactive("PreCompleteBanner", &menus.transform()).handle();
    scene.CreateObject("CanvasScore");

    scene.CreateObject("InitScript").AddComponent<Core::InitScript>(Core::InitScriptSettings{});
    scene.CreateObject("GUIUtils").AddComponent<Core::GUIUtils>();
    scene.CreateObject("AI").AddComponent<Zestora::Scripts::Level::AI>();

    GameObject& level = inactive("Level");
    scene.CreateObject("Canvas", &level.transform());
    GameObject& map = scene.CreateObject("LevelsMap");
    GameObject& fields = scene.CreateObject("FieldsParent");
    GameObject& banner = inactive("NoMoreMatches");
    GameObject& word = inactive("CompleteWord");
    GameObject& moves = scene.CreateObject("Moves");

    // No camera component: without one, pointer positions are world units, which is what the
    // swap gesture of a replay feeds.
    GameObject& camera = scene.CreateObject("Camera");
    auto& handle = camera.AddComponent<Zestora::Scripts::Level::OrientationGameCameraHandle>();
    auto& controller = camera.AddComponent<LevelManager>();
    controller.Request(Zestora::Scripts::Core::LevelRequest{options_.level});
    controller.Level = level.handle();
    controller.levelsMap = map.handle();
    controller.FieldsParent = fields.handle();
    controller.NoMoreMatches = banner.handle();
    controller.CompleteWord = word.handle();
    controller.movesTransform = moves.handle();
    controller.orientationGameCameraHandle =
        handle.handle<Zestora::Scripts::Level::OrientationGameCameraHandle>();
    // Floating score numbers are only something to look at.
    controller.showPopupScores = false;
    controller.onStateEntering = [this](GameState s) { OnStateEntering(s); };
    controller.onStateWritten = [this](GameState s) { OnState(s); };
    controller.onSwap = [this](const Zestora::Scripts::Level::Square&,
                               const Zestora::Scripts::Level::Square&) { swapStarted_ = true; };
}

}  // namespace app
