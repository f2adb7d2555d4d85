#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "engine/events/Subscription.h"
#include "zestora/core/InitScriptSettings.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/core/RewardsType.h"
#include "zestora/core/TavShopGiftDTO.h"
#include "zestora/level/BoostType.h"
#include "zestora/map/LevelReachedEventArgs.h"

namespace Zestora::Scripts::MapScripts {
class LevelsMap;
}

namespace Zestora::Scripts::Core {

class ITurorialGiftPanelPop;

// The player's wallet and progress keeper: gems, lives with their cap, the boost inventory and the
// level progress keys, all mirrored in the preference store and saved on every change.
class InitScript : public engine::Component {
public:
    static inline InitScript* Instance = nullptr;
    // Gem balance; mirrors "Gems".
    static inline int Gems = 0;
    // Seconds left until the next life comes back; mirrors "RestLifeTimer".
    static inline float RestLifeTimer = 0;
    // Server time text of the last time the game was left; mirrors "DateOfExit".
    static inline std::string DateOfExit;
    // The level whose start menu was opened last.
    static inline int openLevel = 0;
    // The pack of the purchase asked last: the shop's note of what it asked for. A completion
    // grants the pack of the product it names, and clears this note when it is that pack.
    static inline std::optional<TavShopGiftDTO> waitedPurchaseGems;

    // Lives; mirrors "Lifes".
    [[nodiscard]] static int lifes() { return lifes_; }
    static void lifes(int value) { lifes_ = value; }

    // Game-layer services the framework cannot include; the game plugs them in, empty ones are
    // skipped.
    struct Services {
        std::function<void()> NoAds;
        std::function<void(const std::string& productId)> IapPaySuccessProductNull;
        std::function<void(const std::string& productId)> IapPaySuccessProductSuccess;
    };
    static inline Services services;

    // Reads its tunable values from "Configs/InitScript" at creation.
    InitScript() = default;
    // Uses the given values instead of the configuration asset.
    explicit InitScript(InitScriptSettings preset) : preset_(std::move(preset)) {}

    int CapOfLife = kInitScriptDefaults.CapOfLife;
    float TotalTimeForRestLifeHours = kInitScriptDefaults.TotalTimeForRestLifeHours;
    float TotalTimeForRestLifeMin = kInitScriptDefaults.TotalTimeForRestLifeMin;
    float TotalTimeForRestLifeSec = kInitScriptDefaults.TotalTimeForRestLifeSec;
    int FirstGems = kInitScriptDefaults.FirstGems;
    // Every how many started levels the rate prompt may show on the map; 0 never.
    int ShowRateEvery = kInitScriptDefaults.ShowRateEvery;
    std::string RateURL = kInitScriptDefaults.RateURL;
    std::string RateURLIOS = kInitScriptDefaults.RateURLIOS;
    engine::Handle<engine::GameObject> rate;
    RewardsType currentReward = RewardsType::GetLifes;
    int rewardedGems = kInitScriptDefaults.rewardedGems;
    // When false, a won level gives back the life spent to start it.
    bool losingLifeEveryGame = kInitScriptDefaults.losingLifeEveryGame;
    engine::Handle<engine::GameObject> DailyMenu;
    // Gems paid for the first win of a level.
    int WinRebateCoin = kInitScriptDefaults.WinRebateCoin;
    // The frame in which a lives widget last ran the restore timer (it runs once a frame).
    std::uint64_t lifeTimerTickFrame = UINT64_MAX;

    // Seconds one life takes to come back: hours × 3600 + minutes × 60 + seconds.
    [[nodiscard]] float RestoreIntervalSeconds() const;

    void AddGems(int count);
    void SetGems(int count);
    // Does not check the balance: callers check Gems first.
    void SpendGems(int count);
    void ShowGemsReward(int amount);

    // Adds lives; anything above CapOfLife is lost.
    void AddLife(int count);
    // Clamps the lives to the cap and returns them.
    int GetLife();
    // Does nothing when no life is left.
    void SpendLife(int count);
    void RestoreLifes();

    // The one way to add boosts; price is never charged here.
    void BuyBoost(Level::BoostType boostType, int price, int count);
    // Does not check for zero: callers use a boost only when its count is positive.
    void SpendBoost(Level::BoostType boostType);
    // The stored count of a boost.
    [[nodiscard]] int BoostCount(Level::BoostType boostType) const;

    // "Level.007.StarsCount" for level 7.
    [[nodiscard]] static std::string GetLevelKey(int number);
    // Stores without saving; the next save of the store writes it.
    void SaveLevelStarsCount(int level, int starsCount);

    // Credits the pending shop pack once the store confirms the purchase.
    void PurchaseSucceded(const std::string& productId);
    // Grants `gift` (nothing when absent) for the completed purchase of `productId`, saved in one
    // transaction.
    void PurchaseSucceded(const std::string& productId, const std::optional<TavShopGiftDTO>& gift);
    // Written by a remove-ads pack; the advert manager reads it.
    static constexpr const char* kShopRemoveAdsKey = PrefKeys::ShopRemoveAds;

    void ShowRate();
    // Runs action after sec seconds of game time, as a task of this wallet.
    void delayedCall(float sec, std::function<void()> action);

    // The wallet's step of the map-entry sequence, run on every entry into the map: a tutorial
    // gift, the spin wheel or the sale popup at every fifth level, otherwise the next start menu.
    void fivePanel();
    // The map's level button was chosen: opens its start menu unless a menu is in the way.
    void OnLevelClicked(MapScripts::LevelsMap* sender, const MapScripts::LevelReachedEventArgs& args);
    // Opens the start menu of level `num`.
    static void OpenMenuPlay(int num);
    // The marker arrived at a level.
    void OnLevelReached();
    // Opens the start menu of the stored level when one is due after a win.
    void ShowMenuPlay(bool check);
    // The log line and the tutorial gifts of the map step, alone.
    void IOnLevelReached();
    void BombOnOpen(ITurorialGiftPanelPop& pop);
    void CrusherOnOpen(ITurorialGiftPanelPop& pop);

    // The leaving save, also called by the application's pause and quit notifications.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplySettings();
    void ReadStoredWallet();
    void SeedFirstLaunch();
    void CreateRatePrompt();
    void WarmUpRewardWindow();
    void CountLevels();
    void SubscribeMapHandlers();
    void UnsubscribeMapHandlers();
    // The tutorial gifts of the map step; true when a gift popup was opened.
    bool OfferTutorialGift(int nextLevel);
    void OpenGiftPopup(bool crusher);
    void SaveLeaving(bool storeTimerAlways);
    void StoreLifes();
    void PlayClip(const char* name);
    void RemoveAds(const std::string& productId);

    static inline int lifes_ = 0;

    std::optional<InitScriptSettings> preset_;
    engine::Subscription pauseSubscription_;
    engine::Subscription quitSubscription_;
    engine::Subscription levelSelectedSubscription_;
    engine::Subscription levelReachedSubscription_;
    engine::InstanceSlot<InitScript> slot_{Instance, this};

    static inline const engine::RunStatics::Hook statics_{"InitScript",
                                                          Instance,
                                                          Gems,
                                                          RestLifeTimer,
                                                          DateOfExit,
                                                          openLevel,
                                                          waitedPurchaseGems,
                                                          services.NoAds,
                                                          services.IapPaySuccessProductNull,
                                                          services.IapPaySuccessProductSuccess,
                                                          lifes_};
};

}  // namespace Zestora::Scripts::Core
