/*
 * Moves the game scene through its states: gameStatus stores a state and runs the matching entry
 * action, which may start tasks, show menus or write a further state itself. The open level kept
 * in the preferences links the map, the level and the analytics. The end of a level may wait for
 * an interstitial: the entry action shows it, the InnerClosed event sets a flag, and a later
 * Update presents the win or loss that innerShowFlag selects.
 */
#include "zestora/core/LevelManager.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/task/Waits.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/EnumEventId.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/IAdsCoordinator.h"
#include "zestora/core/IAnalyticsManager.h"
#include "zestora/core/IBoostTutorial.h"
#include "zestora/core/IContinueOffer.h"
#include "zestora/core/IInterstitial.h"
#include "zestora/core/ILevelChest.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelRestart.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/core/WinReward.h"
#include "zestora/level/AI.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/menus/PreFailed.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/combiner/CombineManager.h"

namespace Zestora::Scripts::Core {

using engine::Log;

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

// Entry actions can write a state themselves, so calls nest. In Tutorial without a boost tutorial,
// onStateWritten reports Playing first and Tutorial after it, while GameStatus already holds
// Playing; code after this call must read GameStatus again instead of assuming `state`.
void LevelManager::gameStatus(GameState state) {
    GameStatus = state;
    if (onStateEntering) onStateEntering(state);
    RunEntryAction(state);
    if (onStateWritten) onStateWritten(state);
}

void LevelManager::RunEntryAction(GameState state) {
    switch (state) {
        case GameState::Map:
            EnterMap();
            break;
        case GameState::PrepareGame:
            EnterPrepareGame();
            break;
        case GameState::Tutorial:
            EnterTutorial();
            break;
        case GameState::Playing:
            EnterPlaying();
            break;
        case GameState::PreFailed:
            EnterPreFailed();
            break;
        case GameState::GameOver:
            EnterGameOver();
            break;
        case GameState::ChangeSubLevel:
            EnterChangeSubLevel();
            break;
        case GameState::PreWinAnimations:
            EnterPreWinAnimations();
            break;
        case GameState::Win:
            EnterWin();
            break;
        case GameState::WaitForPopup:
            EnterWaitForPopup();
            break;
        case GameState::BombFailed:
            EnterBombFailed();
            break;
        case GameState::RegenLevel:
        case GameState::Pause:
        case GameState::WaitAfterClose:
        case GameState::BlockedGame:
            break;
    }
}

// A due chest reward comes first, and the map sequence then starts from the chest's callback;
// without a chest or reward it starts at once. The callback keeps a handle instead of `this`, so
// it does nothing if the controller is gone by then.
void LevelManager::EnterMap() {
    ILevelChest* chest = ILevelChest::instance;
    if (!chest) Log("LevelManager: no level chest in the scene, chest check skipped");
    if (chest && chest->isCanGetReward()) {
        Log("有箱子奖励");
        chest->rewardByLevelId(MapScripts::LevelsMap::GetLastLevelNum(), [self = handle<LevelManager>()] {
            LevelManager* lm = self.get();
            if (!lm) return;
            Log("老子执行了？");
            lm->winI();
        });
        return;
    }
    Log("没有箱子奖励");
    winI();
}

void LevelManager::EnterPrepareGame() {
    StartMoveFinder();
    ++CrosssceneData::passLevelCounter;
    PrepareGame();
    GenerateLevel();
    // Set before the event, so listeners of OnLevelLoaded find the level generated and the flag
    // true.
    levelLoaded = true;
    OnLevelLoaded.Raise();
    if (IAdsCoordinator* ads = IAdsCoordinator::instance) {
        ads->OnGamingAdsCheck();
    } else {
        Log("LevelManager: no ad coordinator, OnGamingAdsCheck skipped");
    }
    if (engine().app().isEditor()) return;
    currentLevel = ReadOpenLevel(1);
    if (IAnalyticsManager* analytics = IAnalyticsManager::instance) {
        analytics->PlayLevelOnClick(currentLevel);
    } else {
        Log("LevelManager: no analytics manager, PlayLevelOnClick skipped");
    }
}

void LevelManager::EnterTutorial() {
    if (IBoostTutorial* tutorial = IBoostTutorial::instance) {
        tutorial->Check();
    } else {
        // Without the boost tutorial nothing else would start play.
        Log("LevelManager: no boost tutorial, Playing set directly");
        gameStatus(GameState::Playing);
    }
    // Raised in both cases; after the fallback above, Playing has been entered before the
    // listeners run.
    OnWaitForTutorial.Raise();
}

void LevelManager::EnterPlaying() {
    StartMoveFinder();
}

void LevelManager::EnterPreFailed() {
    IContinueOffer* offer = IContinueOffer::instance;
    if (offer) {
        offer->ShowPanel();
    } else {
        Log("LevelManager: no continue offer, the level is lost");
    }
    // The loss is reported on entering this state, before the outcome of the offer is known.
    if (!engine().app().isEditor()) {
        currentLevel = ReadOpenLevel(1);
        if (IAnalyticsManager* analytics = IAnalyticsManager::instance) {
            analytics->LostLevel(currentLevel);
        } else {
            Log("LevelManager: no analytics manager, LostLevel skipped");
        }
    }
    // Without an offer there is nothing to decline: the loss follows at once.
    if (!offer && GameStatus == GameState::PreFailed) gameStatus(GameState::GameOver);
}

// With an interstitial loaded the loss popup is put off: innerShowFlag 1 makes
// HandleInterstitialPresentation call LostDoSomething once the InnerClosed event has arrived.
// Otherwise the popup opens right away.
void LevelManager::EnterGameOver() {
    IInterstitial* inner = IInterstitial::instance;
    if (inner && inner->isLoaded()) {
        innerShowFlag = 1;
        inner->ShowAds();
        return;
    }
    LostDoSomething();
}

// Sublevels count from 1, so the last number equals the board count: with two boards sublevel 1
// moves on and sublevel 2 stays.
void LevelManager::EnterChangeSubLevel() {
    if (currentSubLevel != GetLastSubLevel()) ChangeSubLevel();
}

void LevelManager::EnterPreWinAnimations() {
    Log("PreWinAnimations");
    StartTask(PreWinAnimationsCor());
}

void LevelManager::EnterWin() {
    Log("Win!");
    OnMenuComplete.Raise();
    // 0 selects WinDoSomething when the interstitial closes; it also clears a 1 left by an earlier
    // loss.
    innerShowFlag = 0;
    IInterstitial* inner = IInterstitial::instance;
    if (inner && inner->isLoaded()) {
        Log("Win Inner！");
        inner->ShowAds();
        return;
    }
    WinDoSomething();
}

void LevelManager::EnterWaitForPopup() {
    // Entering this state again must not leave two hint tasks running, so the former one is
    // stopped first.
    StopTask(idleDirectionTask_);
    idleDirectionTask_ = StartTask(IdleItemsDirection());
    StartTask(AnimateField(ActiveFieldCameraTarget(), CameraSizeForField()));
}

void LevelManager::EnterBombFailed() {
    // The call comes 0.3 s later, when the controller may be gone, hence the handle.
    engine().tweens().DelayedCall(0.3f, [self = handle<LevelManager>()] {
        if (!self) return;
        System::MenuReference* menus = System::MenuReference::THIS;
        engine::GameObject* offer = menus ? menus->PreFailed.get() : nullptr;
        if (!offer) {
            Log("LevelManager: no continue offer object, bomb failure not shown");
            return;
        }
        // Marked before activation, so the panel already knows the bomb case when it is switched
        // on.
        if (auto* preFailed = offer->GetComponent<Menus::PreFailed>()) preFailed->SetBombFailed();
        offer->SetActive(true);
    });
}

void LevelManager::GameStart() {
    engine().events().Emit(EventName(EnumEventId::GameStart));
    if (currentSubLevel == 1) {
        LevelManager* controller = THIS ? THIS : this;
        controller->gameStatus(GameState::Tutorial);
        if (levelData.limitType == Level::LIMIT::TIME) PlaySound("timeOut");
        return;
    }
    OnSublevelChanged.Raise();
    gameStatus(GameState::Playing);
}

void LevelManager::MenuPlayEvent() {
    OnMenuPlay.Raise();
}

void LevelManager::InnerClosedEventLisener() {
    InnerClosedFlag = true;
}

void LevelManager::PlayerFirstPlayGameEventListener() {
    Log("PlayerFirstPlayGameEventListener!");
    // The member, the stored key and the loaded level must agree, since ReadOpenLevel later takes
    // the number from the preferences.
    currentLevel = 1;
    engine().prefs().SetInt(PrefKeys::OpenLevel, 1);
    engine().prefs().Save();
    LevelManager* controller = THIS ? THIS : this;
    controller->LoadLevel(1);
    GUIUtils::StartGame(true);
}

void LevelManager::OpenRequestedLevel() {
    if (!levelRequest_.any()) return;
    // Stored before the state is written, because EnterPrepareGame reads the key back into
    // currentLevel outside the editor.
    engine().prefs().SetInt(PrefKeys::OpenLevel, levelRequest_.level);
    gameStatus(GameState::PrepareGame);
}

engine::TaskHandle LevelManager::winI() {
    return StartTask(MapEntrySequence());
}

engine::Task LevelManager::MapEntrySequence() {
    engine::Prefs& prefs = engine().prefs();
    if (prefs.GetInt(PrefKeys::OpenLevel, 0) != 0) {
        if (System::MenuReference::ShowDailyReward) {
            System::MenuReference::ShowDailyReward();
        } else {
            Log("LevelManager: no daily reward menu, ShowDailyReward skipped");
        }
    }
    co_await engine::Seconds(0.45f);
    // Looked up after the wait, so no pointer is carried over the 0.45 s in which the wallet could
    // disappear.
    InitScript* wallet = InitScript::Instance;
    if (wallet) {
        wallet->fivePanel();
    } else {
        Log("LevelManager: no wallet, fivePanel skipped");
    }
    // A positive test level is prepared straight from the map, unless a LevelRestart exists.
    // Clearing the key keeps the next map entry from opening it again; with testByPlay set it
    // stays.
    if (prefs.GetInt(PrefKeys::OpenLevelTest, 0) > 0 && !LevelRestart::Exists()) {
        if (THIS) THIS->gameStatus(GameState::PrepareGame);
        if (!testByPlay) prefs.SetInt(PrefKeys::OpenLevelTest, 0);
        prefs.Save();
    }
    const int counter = CrosssceneData::passLevelCounter;
    // Without a wallet `every` is 0, which both prevents a modulo by zero and keeps the call below
    // from using a null wallet. The counter goes up with each prepared level: with ShowRateEvery
    // 3, the prompt comes at 3, 6 and 9 as long as Rated is 0.
    const int every = wallet ? wallet->ShowRateEvery : 0;
    if (counter > 0 && every > 0 && counter % every == 0 && prefs.GetInt(PrefKeys::Rated, 0) == 0)
        wallet->ShowRate();
    if (IAdsCoordinator* ads = IAdsCoordinator::instance) {
        ads->OnMapAdsCheck();
    } else {
        Log("LevelManager: no ad coordinator, OnMapAdsCheck skipped");
    }
    Log("LevelManager: map entry done");
}

void LevelManager::Awake() {
    testByPlay = false;
    // Held from Awake to OnDestroy, so it outlasts a disabled phase, unlike the InnerClosed one.
    // Both callbacks capture `this` and must be released before the object goes.
    playerFirstPlaySubscription_ = engine().events().SubscribeScoped(
        EventName(EnumEventId::PlayerFirstPlayGame), [this] { PlayerFirstPlayGameEventListener(); });
}

void LevelManager::OnEnable() {
    innerClosedSubscription_ = engine().events().SubscribeScoped(EventName(EnumEventId::InnerClosed),
                                                                 [this] { InnerClosedEventLisener(); });
}

void LevelManager::OnDisable() {
    innerClosedSubscription_.Reset();
}

void LevelManager::Start() {
    DebugSettings = Core::DebugSettings::Load(engine().assets());
    // NOTE: the tween pool is sized by the engine (800 by default); tweens other objects started
    // during creation are kept rather than cleared here.
    FacebookEnable = false;
    if (addInAppsIntegration) {
        addInAppsIntegration(gameObject());
    } else {
        Log("LevelManager: no in-app purchase integration to add");
    }
    enableInApps = true;
    winRewardAmount =
        engine().assets().Load<WinReward>(WinReward::kPath).value_or(WinReward{}).winRewardAmount;
    // Read before GameSceneInitOver goes out: a level that a listener stores during the event does
    // not lead to Map here, as the earlier value decides.
    const int openLevel = engine().prefs().GetInt(PrefKeys::OpenLevel, 0);
    engine().events().Emit(EventName(EnumEventId::GameSceneInitOver));
    if (openLevel != 0 && !levelRequest_.any()) gameStatus(GameState::Map);
    countdownTask_ = StartTask(TimedLevelCountdown());
}

void LevelManager::Update() {
    HandleInterstitialPresentation();
    HandleHotkeys();
    ApplyTimeScale();
    // PreWinLoop looks at skipWin between its waits, so a press ends the bonus early.
    if (GameStatus == GameState::PreWinAnimations && engine().input().pointerPressed()) skipWin = true;
    HandlePointer();
}

void LevelManager::OnDestroy() {
    playerFirstPlaySubscription_.Reset();
}

void LevelManager::HandleInterstitialPresentation() {
    if (!InnerClosedFlag) return;
    // Cleared first, so one closing event presents one result.
    InnerClosedFlag = false;
    if (innerShowFlag == 1) {
        LostDoSomething();
    } else if (innerShowFlag == 0) {
        WinDoSomething();
    }
}

void LevelManager::ApplyTimeScale() {
    // Set each frame, so a new state or a changed setting takes effect without a hook in
    // gameStatus.
    engine().clock().timeScale(GameStatus == GameState::Playing ? DebugSettings.TimeScaleItems
                                                                : DebugSettings.TimeScaleUI);
}

void LevelManager::StartMoveFinder() {
    if (Level::AI* ai = Level::AI::THIS) {
        ai->StartSearch();
    } else {
        Log("LevelManager: no move finder, CheckPossibleCombines skipped");
    }
}

int LevelManager::ReadOpenLevel(int fallback) const {
    return engine().prefs().GetInt(PrefKeys::OpenLevel, fallback);
}

void LevelManager::PlaySound(const char* clip) {
    if (const engine::AudioClip* c = engine().audio().FindClip(clip)) engine().audio().PlayOneShot(*c);
}

}  // namespace Zestora::Scripts::Core
