#include "zestora/gui/LIFESAddCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/ui/UiText.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/system/ServerTime.h"

namespace Zestora::Scripts::GUI {

using Core::InitScript;
using System::DateTime;
using System::DateTimeText;
using System::ServerTime;

void LIFESAddCounter::OnEnable() {
    startTimer = false;
    engine::Application& app = engine().app();
    pauseSubscription_ =
        app.OnApplicationPause.Subscribe([this](bool paused) { OnApplicationPause(paused); });
    quitSubscription_ = app.OnApplicationQuit.Subscribe([this] { OnApplicationQuit(); });
    dateSubscription_ = ServerTime::OnDateReceived.Subscribe([this] { waitingForFreshTime_ = false; });
}

void LIFESAddCounter::OnDisable() {
    pauseSubscription_.Reset();
    quitSubscription_.Reset();
    dateSubscription_.Reset();
}

void LIFESAddCounter::Start() {
    text = gameObject().GetComponent<engine::TextRenderer>();
    uiText = gameObject().GetComponent<engine::UiText>();
    const InitScript* wallet = InitScript::Instance;
    if (wallet == nullptr) return;
    const float interval = wallet->TotalTimeForRestLifeSec + wallet->TotalTimeForRestLifeHours * 3600 +
                           wallet->TotalTimeForRestLifeMin * 60;
    // A zero or negative interval would hand out a life every frame.
    if (interval > 1) {
        TotalTimeForRestLife = interval;
    } else {
        engine::Log("LIFESAddCounter: restore interval " + std::to_string(interval) +
                    " s is too short, using " + std::to_string(TotalTimeForRestLife));
    }
}

// NOTE: DateOfExit is kept at the time up to which the timer has been run (or lives were full),
// not only set on leaving. The catch-up measures from it, so time already ticked, or spent with
// full lives, is never counted again: without this, the first life spent after a launch with
// full lives, or a widget shown a second time, would be measured against the previous exit and
// could bring every life back at once. The timer also stops while lives are full.
void LIFESAddCounter::Update() {
    if (InitScript::Instance == nullptr) return;
    if (!LivesBelowCap()) {
        startTimer = false;
        Settle();
    } else if (!startTimer && TimeAvailable() && CheckPassedTime()) {
        startTimer = true;
    }
    if (startTimer) TickThisFrame();
    ShowText();
    // The time shown changes when the timer passes a whole second: a still window wakes for it.
    if (startTimer && LivesBelowCap()) {
        const float left = std::max(0.0f, InitScript::RestLifeTimer);
        const float toNext = left - std::floor(left);
        engine().WakeWithin(toNext > 0 ? toNext + kPastTheSecond : 1.0);
    }
}

// NOTE: the map's header and an open life shop both hold a widget; the shared timer is run once a
// frame, so two widgets on screen do not bring lives back twice as fast.
void LIFESAddCounter::TickThisFrame() {
    InitScript* wallet = InitScript::Instance;
    const std::uint64_t frame = engine().clock().frameCount();
    if (wallet->lifeTimerTickFrame == frame) return;
    wallet->lifeTimerTickFrame = frame;
    TimeCount(engine().clock().deltaTime());
    Settle();
}

bool LIFESAddCounter::CheckPassedTime() {
    InitScript* wallet = InitScript::Instance;
    if (wallet == nullptr || ServerTime::THIS == nullptr) return false;
    const DateTime now = ServerTime::THIS->Now();
    std::string& exitText = InitScript::DateOfExit;
    if (exitText.empty() || exitText == DateTimeText::ZeroDateText()) exitText = DateTimeText::Format(now);
    std::optional<DateTime> exit = DateTimeText::Parse(exitText);
    if (!exit) {
        engine::Log("LIFESAddCounter: DateOfExit \"" + exitText.substr(0, 40) +
                    "\" is not a date, treated as unset");
        exitText = DateTimeText::Format(now);
        exit = now;
    }
    // A clock that went back owes nothing rather than taking time away.
    const float passed = static_cast<float>(std::max<long long>(0, (now - *exit).count()));
    const int missing = wallet->CapOfLife - InitScript::lifes();
    if (passed > TotalTimeForRestLife * static_cast<float>(missing)) {
        wallet->RestoreLifes();
        InitScript::RestLifeTimer = 0;
        Settle();
        return false;
    }
    TimeCount(passed);
    Settle();
    return true;
}

void LIFESAddCounter::TimeCount(float t) {
    if (InitScript::RestLifeTimer <= 0) InitScript::RestLifeTimer = TotalTimeForRestLife;
    InitScript::RestLifeTimer -= t;
    if (InitScript::RestLifeTimer <= 1 && LivesBelowCap()) {
        InitScript::Instance->AddLife(1);
        InitScript::RestLifeTimer = TotalTimeForRestLife;
    }
}

// NOTE: the exit time is the server time now, not the time of the last fetch (often the start of
// the session), so the time played is not counted again as time away.
void LIFESAddCounter::OnApplicationPause(bool paused) {
    ServerTime* source = ServerTime::THIS;
    if (source == nullptr) return;
    if (paused) {
        if (!TimeAvailable()) return;
        Settle();
        engine().prefs().SetString(Core::PrefKeys::DateOfExit, InitScript::DateOfExit);
        engine().prefs().Save();
        return;
    }
    // The game clock does not run while paused, so the time away is only known from a fresh time.
    startTimer = false;
    waitingForFreshTime_ = true;
    source->GetServerTime();
}

void LIFESAddCounter::OnApplicationQuit() {
    OnApplicationPause(true);
}

std::string LIFESAddCounter::TimeLeftText() const {
    const float left = std::max(0.0f, InitScript::RestLifeTimer);
    const int seconds = static_cast<int>(std::floor(std::fmod(left, 60.0f)));
    char buffer[48];
    if (InitScript::Instance == nullptr || InitScript::Instance->TotalTimeForRestLifeHours <= 0) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(std::floor(left / 60)), seconds);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(std::floor(left / 3600)),
                      static_cast<int>(std::floor(std::fmod(left / 60, 60.0f))), seconds);
    }
    return buffer;
}

bool LIFESAddCounter::LivesBelowCap() {
    return InitScript::Instance != nullptr && InitScript::lifes() < InitScript::Instance->CapOfLife;
}

bool LIFESAddCounter::TimeAvailable() const {
    return ServerTime::THIS != nullptr && ServerTime::THIS->dateReceived && !waitingForFreshTime_;
}

void LIFESAddCounter::Settle() {
    if (TimeAvailable()) InitScript::DateOfExit = DateTimeText::Format(ServerTime::THIS->Now());
}

void LIFESAddCounter::ShowText() {
    const std::string shown = LivesBelowCap() ? TimeLeftText() : "   Full";
    if (text != nullptr) {
        text->enabled(true);
        text->text = shown;
    }
    if (uiText != nullptr) {
        uiText->enabled(true);
        uiText->text = shown;
    }
}

}  // namespace Zestora::Scripts::GUI
