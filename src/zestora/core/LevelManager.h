#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/RunStatics.h"
#include "engine/events/Subscription.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "zestora/core/DebugSettings.h"
#include "zestora/core/GameState.h"
#include "zestora/core/KeyCurve.h"
#include "zestora/core/LevelRequest.h"
#include "zestora/items/ItemsTypes.h"
#include "zestora/level/BoostType.h"
#include "zestora/level/LevelData.h"

namespace engine {
class Collider2D;
}
namespace Zestora::Scripts::Items {
class Item;
}
namespace Zestora::Scripts::Level {
class FieldBoard;
class Square;
class BoostIcon;
class OrientationGameCameraHandle;
class AnimateItems;
}  // namespace Zestora::Scripts::Level
namespace Zestora::Scripts::Blocks {
class GameBlocker;
}
namespace Zestora::Scripts::System::Combiner {
class CombineManager;
}

namespace Zestora::Scripts::Core {

// The single controller of the game scene: owns the game state and its entry actions, sets levels
// up, answers board queries, resolves turns and ends levels. It lives on the camera's object; the
// camera flies over the fields by moving this object.
class LevelManager : public engine::Component {
public:
    using Item = Items::Item;
    using Square = Level::Square;
    using FieldBoard = Level::FieldBoard;
    template <class T>
    using Ref = engine::Handle<T>;
    using ObjectRef = engine::Handle<engine::GameObject>;

    static inline LevelManager* THIS = nullptr;
    static inline GameStateEvents OnMapState, OnEnterGame, OnLevelLoaded, OnWaitForTutorial, OnMenuPlay,
        OnSublevelChanged, OnMenuComplete, OnStartPlay, OnWin, OnLose, OnTurnEnd, OnCombo;
    // Adds the in-app purchase integration to the controller's object on the first frame; the shop
    // of the game layer fills it in.
    static inline std::function<void(engine::GameObject&)> addInAppsIntegration;

    LevelManager();
    ~LevelManager() override;

    // --- game state (lifecycle and entry actions) ---
    [[nodiscard]] GameState gameStatus() const { return GameStatus; }
    // Stores the state, then runs its entry action, also when the same value is written again.
    void gameStatus(GameState state);
    [[nodiscard]] static GameState GetGameStatus() { return THIS ? THIS->GameStatus : GameState::Map; }
    void GameStart();
    void MenuPlayEvent();
    void InnerClosedEventLisener();
    void PlayerFirstPlayGameEventListener();
    // Starts the map-entry sequence and returns its handle.
    engine::TaskHandle winI();
    // A level the scene is asked to open: its first frame then stays off the map.
    void Request(LevelRequest request) { levelRequest_ = request; }
    // Opens the requested level as the map's level start does: records it as the open level (the
    // menus, the analytics and a restart read it there), then prepares it.
    void OpenRequestedLevel();

    // --- level setup ---
    void PrepareGame();
    void LoadLevel();
    void LoadLevel(int currentLevel);
    void GenerateLevel();
    void EnableMap(bool enable);
    engine::Task AnimateField(engine::Vector3 destPos, float cameraParametersSize);
    void SetPreBoosts();
    void RestartLevel();
    void ChangeSubLevel();
    [[nodiscard]] int GetLastSubLevel() const { return static_cast<int>(fieldBoards.size()); }
    [[nodiscard]] int CurrentSubLevel() const { return currentSubLevel; }
    void CurrentSubLevel(int value);

    // --- board queries (active field) ---
    [[nodiscard]] FieldBoard* field() const;
    [[nodiscard]] Square* GetSquare(int col, int row, bool safe = false) const;
    [[nodiscard]] std::vector<Square*> GetRowSquare(int row) const;
    [[nodiscard]] std::vector<Square*> GetColumnSquare(int col) const;
    [[nodiscard]] std::vector<Item*> GetRow(int row) const;
    [[nodiscard]] std::vector<Item*> GetColumn(int col) const;
    [[nodiscard]] std::vector<Square*> GetSquaresAroundSquare(const Square& square) const;
    [[nodiscard]] std::vector<Square*> GetSquareAround8(const Square& square) const;
    [[nodiscard]] std::vector<Item*> GetItemsAround8(const Square& square) const;
    [[nodiscard]] std::vector<Item*> GetItemsAround9(const Square& square) const;
    [[nodiscard]] System::Combiner::CombineManager& CombineManager();
    [[nodiscard]] bool enableMarmalade() const { return levelData.enableMarmalade; }

    // --- turn state: only the controller writes it; the board, the menus and the tools ask ---
    [[nodiscard]] static int GetScore() { return Score; }
    static void AddScore(int points) { Score += points; }
    // Sets the score outright (a staged picture, test fixtures).
    static void SetScore(int value) { Score = value; }
    [[nodiscard]] int MoveID() const { return moveID; }
    // A counted swap: a moves level spends one move, and the move number goes up.
    void SpendMove();
    // More moves or seconds (the continue offer, the extra-moves boost).
    void AddLimit(int amount) { levelData.limit += amount; }
    // Sets the limit left outright (a staged picture, test fixtures).
    void SetLimit(int value) { levelData.limit = value; }
    [[nodiscard]] int Combo() const { return combo; }
    // The match check found `matches` combinations during the resolution.
    void AddCombo(int matches) { combo += matches; }
    // Holds falling while `blocker` is listed (Blocks::GameBlocker joins on its start).
    void HoldFall(Blocks::GameBlocker* blocker) { _stopFall.push_back(blocker); }
    void ReleaseFall(const Blocks::GameBlocker* blocker);

    // --- turn resolution ---
    void FindMatches();
    engine::Task FindMatchDelay();
    [[nodiscard]] bool DragBlocked() const { return dragBlocked; }
    // Stores the lock and starts its release task for the current move, whatever the value.
    void DragBlocked(bool value);
    // Stores the lock without starting a release task: a drag that ends without a swap clears it
    // so, and the drag's next move keeps only the release tasks its own locks started.
    void SetDragBlockedNoRelease(bool value) { dragBlocked = value; }
    [[nodiscard]] bool StopFall() const { return !_stopFall.empty(); }
    void NoMatches();
    void ReGenLevel();
    void DestroyItems(bool withoutEffects);

    // --- in-level boosts (the slot the next turn's input uses) ---
    [[nodiscard]] Level::BoostIcon* ActivatedBoost() const;
    void ActivatedBoost(Level::BoostIcon* value);
    [[nodiscard]] bool HasActivatedBoost() const { return activatedBoost.get() != nullptr; }
    [[nodiscard]] bool IsActivatedBoost(const Level::BoostIcon* icon) const {
        return icon && activatedBoost.get() == icon;
    }
    // Puts the active boost back unused (a second press on its button) and unlocks the others.
    void DeselectBoost();
    void LockBoosts();
    void UnLockBoosts();
    // Shows the striped-piece effect at `obj` (turned a quarter for a vertical stripe) for 1 s.
    void StripedShow(engine::GameObject& obj, bool horrizontal);

    // --- pointer and debug keys (LevelManagerInput.cpp) ---
    // Debug hotkeys of the development settings; nothing when they are off.
    void HandleHotkeys();
    // Presses, releases and the debug secondary button on the board, in Playing and Tutorial.
    void HandlePointer();
    // A press on a square aims the active Bomb or ExplodeArea at it (blocked squares only).
    void CheckSquareBoost(engine::Collider2D* hit);
    // A press on `lastTouchedItem`: aims the active boost at it or starts dragging it.
    void CheckItemBoost(engine::Collider2D* hit);
    // The debug item changer of the main camera: gets the piece under the held secondary button.
    std::function<void(Item*)> itemChanger;

    // --- level end ---
    void CheckWinLose();
    void CheckStars();
    void WinCoinRebate(int hisScore);
    void WinDoSomething();
    void LostDoSomething();
    void TestRebateAnim();
    void ShowPopupScore(int value, engine::Vector3 pos, int color);

    // Test and tool seams: called at every state write, before and after the entry action.
    std::function<void(GameState)> onStateEntering;
    std::function<void(GameState)> onStateWritten;
    // Called when a swap starts, by a drag or by the autoplay, with the piece's square and the
    // neighbour's.
    std::function<void(const Level::Square& from, const Level::Square& to)> onSwap;

    // --- record (the names the rest of the game uses) ---
    ObjectRef lifeShop;
    bool enableInApps = false;
    float squareWidth = 1.2f;
    Ref<Item> lastDraggedItem, lastSwitchedItem;
    std::string popupScore = "Templates/PopupScore";
    int currentLevel = 1;
    int currentSubLevel = 1;
    int FailedCost = 12;
    int ExtraFailedMoves = 5;
    int ExtraFailedSecs = 30;
    std::vector<int> gemsProducts;
    std::vector<std::string> InAppIDs;
    bool thrivingBlockDestroyed = false;
    int BoostColorfullBomb = 0;
    int BoostPackage = 0;
    int BoostStriped = 0;
    int BoostMarmalade = 0;
    std::string androidSharingPath, iosSharingPath;
    Ref<Level::BoostIcon> emptyBoostIcon;
    Core::DebugSettings DebugSettings;
    int stars = 0;
    std::string stripesEffect = "Templates/StripesEffect";
    bool showPopupScores = true;
    std::vector<engine::Color> scoresColors, scoresColorsOutline;
    std::vector<ObjectRef> gratzWords;
    ObjectRef Level, levelsMap, FieldsParent;
    ObjectRef NoMoreMatches, CompleteWord, FailedWord;
    std::vector<Ref<Level::BoostIcon>> InGameBoosts;
    Ref<Level::OrientationGameCameraHandle> orientationGameCameraHandle;
    std::vector<Level::AnimateItems*> animateItems;
    bool onlyFalling = false;
    bool levelLoaded = false;
    bool FacebookEnable = false;
    std::unique_ptr<System::Combiner::CombineManager> combineManager;
    bool findMatchesStarted = false;
    bool checkMatchesAgain = false;
    bool testByPlay = false;
    bool InnerClosedFlag = false;
    GameState GameStatus = GameState::Map;
    int innerShowFlag = 0;
    std::vector<Ref<FieldBoard>> fieldBoards;
    std::string FieldBoardTemplate = "Templates/FieldBoard";
    Level::LevelData levelData;
    bool tutorialTime = false;
    bool animStarted = false;
    std::string winTrail = "Templates/WinTrail";
    ObjectRef movesTransform;
    int destLoopIterations = 0;
    bool showCoinAnim = false;
    Ref<Square> lastTouchedSquare;
    KeyCurve fallingCurve = KeyCurve::Linear(0, 0, 1, 0);
    float waitAfterFall = 0.02f;
    bool collectIngredients = false;
    Ref<Item> lastTouchedItem;
    int winRewardAmount = 0;
    bool skipWin = false;
    ObjectRef tapToSkip;

    // Turns made so far by the framework's countdown of timed levels (one tick a second).
    int countdownTicks = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // turn state (written through the operations above)
    static inline int Score = 0;
    Ref<Level::BoostIcon> activatedBoost;
    bool dragBlocked = false;
    int moveID = 0;
    std::vector<Blocks::GameBlocker*> _stopFall;
    int combo = 0;

    // entry actions (LevelManager.cpp)
    void RunEntryAction(GameState state);
    void EnterMap();
    void EnterPrepareGame();
    void EnterTutorial();
    void EnterPlaying();
    void EnterPreFailed();
    void EnterGameOver();
    void EnterChangeSubLevel();
    void EnterPreWinAnimations();
    void EnterWin();
    void EnterWaitForPopup();
    void EnterBombFailed();
    void HandleInterstitialPresentation();
    void ApplyTimeScale();
    void StartMoveFinder();
    engine::Task MapEntrySequence();
    [[nodiscard]] int ReadOpenLevel(int fallback) const;
    void PlaySound(const char* clip);

    // level setup (LevelManagerSetup.cpp)
    void ShowLimitBoostButtons();
    void DropEmptyTargets();
    void ApplyPreBoost(int& count, Level::BoostType boost, const std::function<Items::ItemsTypes()>& kind);
    void RefreshTouchReceivers();
    void DestroyFieldBoards();
    [[nodiscard]] engine::Vector2 CameraOffset() const;
    [[nodiscard]] engine::Vector2 CenterOffset() const;
    [[nodiscard]] float CameraSizeForField() const;
    [[nodiscard]] engine::Vector3 ActiveFieldCameraTarget() const;

    // turn resolution (LevelManagerTurns.cpp)
    engine::Task FallingDown();
    engine::Task ResetBlock(int id);
    engine::Task NoMatchesCor();
    engine::Task RegenMatches(bool onlyFalling);
    engine::Task IdleItemsDirection();
    // The field's pieces grouped by fall sequence, deepest group first (the idle hint's order).
    [[nodiscard]] static std::vector<std::vector<Ref<Item>>> DirectionGroups(FieldBoard& board);
    void MarkCombinesForNextPass(int pass);
    void RecountTargets();
    [[nodiscard]] bool BoardIsStill();
    // NOTE: on two or three colours the refills after the bonus's blasts keep lining up for minutes
    // on end; during the bonus a resolution loop clears matches for so many passes, then leaves
    // what still lines up standing and settles once nothing falls.
    static constexpr int kBonusMatchPasses = 12;
    [[nodiscard]] bool BonusPassesSpent() const;
    void PraiseCombo();
    [[nodiscard]] std::vector<std::vector<Item*>> RegenMatchesNow();
    void RecolourWithoutRuns(const std::vector<Item*>& pieces);
    void ShowAgain();

    // level end (LevelManagerEnd.cpp)
    engine::Task PreWinAnimationsCor();
    engine::Task PreWinLoop(int limit);
    engine::Task TimedLevelCountdown();
    void StoreLevelResult();
    // Sets off one special piece of the bonus (a colour bomb with a random plain piece).
    void FireBonusSpecial(Item& special);
    [[nodiscard]] bool AnyTimeBombRanOut() const;

    engine::Subscription playerFirstPlaySubscription_;
    engine::Subscription innerClosedSubscription_;
    engine::TaskHandle idleDirectionTask_;
    engine::TaskHandle countdownTask_;
    LevelRequest levelRequest_;
    engine::InstanceSlot<LevelManager> slot_{THIS, this};

public:
    // Passes a regeneration recolours before it settles the colours itself (see RegenMatches).
    static constexpr int kRegenRecolourPasses = 20;

private:
    static inline const engine::RunStatics::Hook statics_{"LevelManager",
                                                          THIS,
                                                          Score,
                                                          OnMapState,
                                                          OnEnterGame,
                                                          OnLevelLoaded,
                                                          OnWaitForTutorial,
                                                          OnMenuPlay,
                                                          OnSublevelChanged,
                                                          OnMenuComplete,
                                                          OnStartPlay,
                                                          OnWin,
                                                          OnLose,
                                                          OnTurnEnd,
                                                          OnCombo,
                                                          addInAppsIntegration};
};

}  // namespace Zestora::Scripts::Core
