/*
 * Builds a headless game small enough for controller tests: a temporary folder of JSON assets and
 * a "game" scene made in code, with the real LevelManager and wallet but fakes for the tutorial,
 * adverts, analytics and continue offer. A test constructs the world, may write more assets or set
 * onBuild, and then calls BuildGameScene, which creates the engine; until then engine(), prefs()
 * and lm() have nothing to return. Each load of the scene runs Build again, and each state the
 * controller writes is appended to states.
 */
#include "flows/FlowWorld.h"

#include <unistd.h>

#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/ui/UiText.h"
#include "engine/task/Waits.h"
#include "support/FreshStatics.h"
#include "tavorin/levelandstarreward/StarChestConfig.h"
#include "tavorin/rewards/BoostTypeSpriteConfig.h"
#include "tavorin/rewards/LevelChestConfig.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/ICoinEffect.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelRestart.h"
#include "zestora/items/Item.h"
#include "zestora/level/OrientationGameCameraHandle.h"
#include "zestora/menus/PreFailed.h"
#include "zestora/system/MenuReference.h"

namespace flowtest {

namespace Core = Zestora::Scripts::Core;

// The co_return makes this a coroutine, as the Task return type needs; it ends without looking at
// the board.
engine::Task CountingAI::CheckPossibleCombines() {
    ++searches;
    co_return;
}

// Takes over the step that starts play: the controller's state is set to Playing within this call.
void PlayingTutorial::Check() {
    ++checks;
    if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::Playing);
}

FlowWorld::FlowWorld() {
    // Process id and counter together keep folders apart, both between test processes running side
    // by side and between worlds in one process: the second world of process 4711 gets
    // tavorin-flow-4711-2.
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("tavorin-flow-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // An earlier process may have had the same id and left its folder behind.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    testsupport::FreshStatics::Reset();
    WriteAsset("Configs/DebugSettings", {{"AI", false}, {"enableHotkeys", false}});
    WriteAsset("Configs/WinReward", {{"winRewardAmount", 10}});
    // A level 1 to fall back on; a test's own WriteAsset to the same path replaces it.
    WriteAsset("Levels/Level_1", Level({{". . . .", ". . . .", ". . . .", ". . . ."}}));
}

FlowWorld::~FlowWorld() {
    // The engine goes first, while the fakes, the statics and the asset folder that its scene may
    // use still exist.
    engine_.reset();
    testsupport::FreshStatics::Reset();
    std::error_code ignored;
    // With an error code the removal reports failure instead of throwing, which would end the
    // program in a destructor.
    std::filesystem::remove_all(root_, ignored);
}

void FlowWorld::WriteAsset(const std::string& path, const nlohmann::json& content) {
    const std::filesystem::path file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << content.dump(2);
}

nlohmann::json FlowWorld::Level(const std::vector<std::vector<std::string>>& fields, int limit, int colors,
                                int targetCount) {
    nlohmann::json level = {
        {"limitType", "MOVES"},
        {"limit", limit},
        {"colorLimit", colors},
        {"star1", 100},
        {"star2", 200},
        {"star3", 300},
        {"targets",
         nlohmann::json::array({{{"collectingAction", "Destroy"}, {"color", 0}, {"count", targetCount}}})}};
    nlohmann::json list = nlohmann::json::array();
    for (const auto& rows : fields) list.push_back({{"cells", rows}});
    level["fields"] = list;
    return level;
}

void FlowWorld::BuildGameScene() {
    engine::EngineOptions options;
    options.assetsRoot = root_;
    engine_ = std::make_unique<engine::Engine>(options);
    // The fakes go in before the scene loads, so the controller can't meet an empty instance.
    Core::IBoostTutorial::instance = &tutorial;
    Core::IInterstitial::instance = &interstitial;
    Core::IContinueOffer::instance = &continueOffer;
    Core::IAdsCoordinator::instance = &ads;
    Core::IAnalyticsManager::instance = &analytics;
    engine_->RegisterScene("game", [this](engine::Scene& scene) { Build(scene); });
    engine_->LoadSceneNow("game");
}

// A reload comes through here too: ai_ and ratePrompt then move to the new objects, while states
// keeps its earlier entries.
void FlowWorld::Build(engine::Scene& scene) {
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

    GameObject& wallet = scene.CreateObject("InitScript");
    Core::InitScriptSettings settings;
    settings.ShowRateEvery = 3;
    settings.WinRebateCoin = 50;
    auto& initScript = wallet.AddComponent<Core::InitScript>(settings);
    ratePrompt = &inactive("RatePrompt");
    initScript.rate = ratePrompt->handle();
    scene.CreateObject("GUIUtils").AddComponent<Core::GUIUtils>();
    ai_ = &scene.CreateObject("AI").AddComponent<CountingAI>();

    GameObject& level = inactive("Level");
    scene.CreateObject("Canvas", &level.transform());
    GameObject& map = scene.CreateObject("LevelsMap");
    GameObject& fields = scene.CreateObject("FieldsParent");
    GameObject& banner = inactive("NoMoreMatches");
    GameObject& word = inactive("CompleteWord");
    GameObject& moves = scene.CreateObject("Moves");

    GameObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<engine::Camera>();
    auto& handle = camera.AddComponent<Zestora::Scripts::Level::OrientationGameCameraHandle>();
    // The controller's references can only be filled in once it has been added, and they are all
    // set before the first frame runs.
    auto& controller = camera.AddComponent<LevelManager>();
    controller.Level = level.handle();
    controller.levelsMap = map.handle();
    controller.FieldsParent = fields.handle();
    controller.NoMoreMatches = banner.handle();
    controller.CompleteWord = word.handle();
    controller.movesTransform = moves.handle();
    controller.orientationGameCameraHandle =
        handle.handle<Zestora::Scripts::Level::OrientationGameCameraHandle>();
    for (const char* name : {"Great", "Super"}) controller.gratzWords.push_back(inactive(name).handle());
    controller.onStateWritten = [this](GameState s) { states.push_back(s); };
    // Comes last, so the hook finds every object in place and the controller already wired.
    if (onBuild) onBuild(scene);
}

}  // namespace flowtest
