#include "zestora/core/InitScript.h"

#include <climits>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/RunStatics.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiRect.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/level/LoadingManager.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/ServerTime.h"

namespace Zestora::Scripts::Core {
namespace {

using System::DateTimeText;
using System::MenuReference;
using System::ServerTime;

constexpr const char* kSettingsPath = "Configs/InitScript";

// A key that holds another type reads as the fallback; say so, since the player's data is at stake.
// Reading twice with different fallbacks tells a stored value from a fallback without a type query.
int ReadInt(const engine::Prefs& prefs, const char* key) {
    const int value = prefs.GetInt(key, INT_MIN);
    if (value != INT_MIN) return value;
    if (!prefs.HasKey(key)) return 0;
    if (prefs.GetInt(key, INT_MAX) == INT_MAX) {
        engine::Log(std::string("InitScript: stored \"") + key + "\" is not an integer; using 0");
        return 0;
    }
    return value;
}

float ReadTimer(const engine::Prefs& prefs) {
    const float timer = prefs.GetFloat(PrefKeys::RestLifeTimer, 0.0f);
    if (!std::isfinite(timer) || timer < 0.0f) {
        engine::Log("InitScript: stored \"RestLifeTimer\" is not a usable number of seconds; using 0");
        return 0.0f;
    }
    return timer;
}

[[nodiscard]] bool IsUnsetDate(const std::string& text) {
    return text.empty() || text == DateTimeText::ZeroDateText();
}

}  // namespace

float InitScript::RestoreIntervalSeconds() const {
    return TotalTimeForRestLifeHours * 3600.0f + TotalTimeForRestLifeMin * 60.0f + TotalTimeForRestLifeSec;
}

void InitScript::Awake() {
    ApplySettings();
    engine().app().targetFrameRate(60);
    engine::Publish(Instance, this);
    ReadStoredWallet();
    // Only a store with no "Lauched" row at all is a first launch: a row holding something odd is
    // a returning player's store, and seeding would overwrite their wallet.
    if (!engine().prefs().HasKey(PrefKeys::Lauched)) SeedFirstLaunch();
    CreateRatePrompt();
    WarmUpRewardWindow();
    CountLevels();
    pauseSubscription_ =
        engine().app().OnApplicationPause.Subscribe([this](bool paused) { OnApplicationPause(paused); });
    quitSubscription_ = engine().app().OnApplicationQuit.Subscribe([this] { OnApplicationQuit(); });
}

void InitScript::ApplySettings() {
    InitScriptSettings s;
    if (preset_) {
        s = *preset_;
    } else if (auto loaded = engine().assets().Load<InitScriptSettings>(kSettingsPath)) {
        s = *loaded;
    }
    const InitScriptSettings& defaults = kInitScriptDefaults;
    if (s.CapOfLife < 1) {
        engine::Log(std::string(kSettingsPath) + ": CapOfLife " + std::to_string(s.CapOfLife) +
                    " is below 1; using " + std::to_string(defaults.CapOfLife));
        s.CapOfLife = defaults.CapOfLife;
    }
    const float interval =
        s.TotalTimeForRestLifeHours * 3600.0f + s.TotalTimeForRestLifeMin * 60.0f + s.TotalTimeForRestLifeSec;
    if (!std::isfinite(interval) || interval <= 0.0f) {
        engine::Log(std::string(kSettingsPath) + ": the life restore interval is not positive; using " +
                    "the default interval");
        s.TotalTimeForRestLifeHours = defaults.TotalTimeForRestLifeHours;
        s.TotalTimeForRestLifeMin = defaults.TotalTimeForRestLifeMin;
        s.TotalTimeForRestLifeSec = defaults.TotalTimeForRestLifeSec;
    }
    CapOfLife = s.CapOfLife;
    TotalTimeForRestLifeHours = s.TotalTimeForRestLifeHours;
    TotalTimeForRestLifeMin = s.TotalTimeForRestLifeMin;
    TotalTimeForRestLifeSec = s.TotalTimeForRestLifeSec;
    FirstGems = s.FirstGems;
    ShowRateEvery = s.ShowRateEvery;
    RateURL = s.RateURL;
    RateURLIOS = s.RateURLIOS;
    rewardedGems = s.rewardedGems;
    losingLifeEveryGame = s.losingLifeEveryGame;
    WinRebateCoin = s.WinRebateCoin;
}

void InitScript::ReadStoredWallet() {
    const engine::Prefs& prefs = engine().prefs();
    RestLifeTimer = ReadTimer(prefs);
    DateOfExit = prefs.GetString(PrefKeys::DateOfExit, "");
    if (!IsUnsetDate(DateOfExit) && !DateTimeText::Parse(DateOfExit)) {
        engine::Log("InitScript: stored \"DateOfExit\" \"" + DateOfExit.substr(0, 40) +
                    "\" is not a date; treating it as never set");
        DateOfExit.clear();
    }
    if (IsUnsetDate(DateOfExit)) {
        if (ServerTime::THIS) {
            DateOfExit = DateTimeText::Format(ServerTime::THIS->serverTime);
        } else {
            engine::Log("InitScript: no ServerTime in the scene; the exit time stays unset");
        }
    }
    Gems = ReadInt(prefs, PrefKeys::Gems);
    lifes_ = ReadInt(prefs, PrefKeys::Lifes);
    if (lifes_ < 0) {
        engine::Log("InitScript: stored \"Lifes\" " + std::to_string(lifes_) + " is negative; using 0");
        lifes_ = 0;
    }
}

void InitScript::SeedFirstLaunch() {
    engine::Prefs& prefs = engine().prefs();
    lifes_ = CapOfLife;
    prefs.SetInt(PrefKeys::Lifes, lifes_);
    Gems = FirstGems;
    prefs.SetInt(PrefKeys::Gems, Gems);
    prefs.SetInt(PrefKeys::Music, 1);
    prefs.SetInt(PrefKeys::Sound, 1);
    prefs.SetInt(PrefKeys::Lauched, 1);
    prefs.Save();
}

void InitScript::CreateRatePrompt() {
    if (!engine().HasTemplate("Templates/Rate")) return;
    engine::Transform* parent = MenuReference::THIS ? &MenuReference::THIS->transform() : nullptr;
    engine::GameObject* prompt = engine().Instantiate("Templates/Rate", parent);
    if (!prompt) return;
    prompt->SetActive(false);
    prompt->transform().localPosition(engine::Vector3{});
    prompt->transform().localScale(engine::Vector3{1, 1, 1});
    auto* area = prompt->GetComponent<engine::UiRect>();
    if (!area) area = &prompt->AddComponent<engine::UiRect>();
    area->Stretch(-5.0f);  // the parent's rect grown by 5 on every side
    rate = prompt->handle();
}

void InitScript::WarmUpRewardWindow() {
    if (!MenuReference::THIS) return;
    if (engine::GameObject* reward = MenuReference::THIS->Reward.get()) {
        reward->SetActive(true);
        reward->SetActive(false);
    }
}

void InitScript::CountLevels() {
    if (CrosssceneData::totalLevels == 0)
        CrosssceneData::totalLevels = Level::LoadingManager::GetLastLevelNum(engine().assets());
}

void InitScript::OnEnable() {
    SubscribeMapHandlers();
}

void InitScript::OnDisable() {
    UnsubscribeMapHandlers();
    SaveLeaving(true);
}

void InitScript::OnApplicationPause(bool paused) {
    if (paused) SaveLeaving(false);
}

void InitScript::OnApplicationQuit() {
    SaveLeaving(false);
}

// NOTE: DateOfExit is the time up to which the life timer has run. While a lives widget runs it
// (on the map, in the life shop) the widget keeps it at the time of leaving; time spent where no
// widget runs (inside a level) has not been run yet, so the leaving save does not move it on and the
// next catch-up counts that time. It is only filled in when it was never set, and never from the
// zero date a time source holds before its first fetch.
void InitScript::SaveLeaving(bool storeTimerAlways) {
    engine::Prefs& prefs = engine().prefs();
    if (storeTimerAlways || RestLifeTimer > 0) prefs.SetFloat(PrefKeys::RestLifeTimer, RestLifeTimer);
    prefs.SetInt(PrefKeys::Lifes, lifes_);
    if (IsUnsetDate(DateOfExit) && ServerTime::THIS && ServerTime::THIS->dateReceived) {
        DateOfExit = DateTimeText::Format(ServerTime::THIS->Now());
    }
    prefs.SetString(PrefKeys::DateOfExit, DateOfExit);
    prefs.Save();
}

}  // namespace Zestora::Scripts::Core
