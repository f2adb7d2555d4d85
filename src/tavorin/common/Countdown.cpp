/*
 * Counts down from a stored start, with server time deciding where the countdown stands and frame
 * time moving it between server answers. THIS_OnDateReceived restarts, resumes, finishes or sets
 * the remaining time; Update runs that time down and asks the server again at zero. canHarves is
 * the state they share, and lastHarvestTime equal to MinValue means no start has been loaded yet.
 */
#include "tavorin/common/Countdown.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/system/ServerTime.h"

namespace {

using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::ServerTime;

// Shortest text that reads back as the same float ("129", "0.016666668").
std::string FloatText(float value) {
    // The shortest text of a float fits easily in 32 characters, so the conversion's error code is
    // not checked.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The countdown length as whole seconds; a length that is not a number counts as none.
std::chrono::seconds LengthOf(double countdownSeconds) {
    constexpr double kLongest = 100.0 * 365 * 24 * 3600;
    // Written as a negated test so that NaN also gives zero. The cap, 3153600000 seconds, keeps
    // infinite or huge lengths within what llround can return.
    if (!(countdownSeconds > 0)) return std::chrono::seconds{0};
    return std::chrono::seconds{std::llround(std::min(countdownSeconds, kLongest))};
}

}  // namespace

void Countdown::Awake() {
    engine().DontDestroyOnLoad(gameObject());
}

// NOTE: the subscription is made on the first frame; a countdown that is disabled and enabled
// again subscribes once more, or it would never hear of a server time again.
void Countdown::OnEnable() {
    if (started_) Subscribe();
}

void Countdown::Start() {
    started_ = true;
    Subscribe();
}

void Countdown::OnDisable() {
    Unsubscribe();
}

void Countdown::Subscribe() {
    // Zero means no subscription, so repeated calls from Start and OnEnable still leave one
    // handler.
    if (dateSubscription_ == 0)
        dateSubscription_ = ServerTime::OnDateReceived.Add([this] { THIS_OnDateReceived(); });
}

void Countdown::Unsubscribe() {
    if (dateSubscription_ != 0) ServerTime::OnDateReceived.Remove(dateSubscription_);
    dateSubscription_ = 0;
}

void Countdown::FirstPlay() {
    if (ServerTime::THIS == nullptr) {
        engine::Log("Countdown " + PreferenceKey + ": no ServerTime, start not saved");
        return;
    }
    // Only the preference is written. lastHarvestTime takes it over when a server time arrives
    // while that field is still MinValue.
    const std::string text = DateTimeText::Format(ServerTime::THIS->serverTime);
    engine::Log("save TimeStr " + PreferenceKey + ":" + text);
    engine().prefs().SetString(PreferenceKey, text);
    engine().prefs().Save();
}

void Countdown::changeCanHarvesToFinished() {
    // Set before the request because the handler reads this state when the time arrives; until
    // then Update stays idle, since it acts only on kCounting.
    canHarves = kRestartRequested;
    if (ServerTime::THIS != nullptr) ServerTime::THIS->GetServerTime();
}

void Countdown::THIS_OnDateReceived() {
    const ServerTime* source = ServerTime::THIS;
    if (source == nullptr || source->serverTime == DateTimeText::MinValue()) return;
    const DateTime now = source->serverTime;
    if (canHarves == kRestartRequested) {
        lastHarvestTime = now;
        canHarves = kCounting;
        engine().prefs().SetString(PreferenceKey, DateTimeText::FormatSortable(now));
        engine().prefs().Save();
    }
    if (lastHarvestTime == DateTimeText::MinValue()) {
        const std::string text = engine().prefs().GetString(PreferenceKey, "");
        engine::Log("lastHarvestTimeStr:" + text);
        // Without a stored start the countdown counts as over at once. lastHarvestTime stays
        // MinValue, so the preference is read again at the next server time.
        if (text.empty()) {
            engine().prefs().Save();
            Over();
            return;
        }
        ResumeFromStoredStart();
    }
    // With a start at 10:00:00, a length of 5400 and a server time of 10:20:00, 4200 seconds are
    // left, shown as "1", "10" and "0". An end equal to now already counts as over.
    const DateTime end = lastHarvestTime + LengthOf(CountdownSeconds);
    if (end <= now) {
        engine::Log(PreferenceKey + "可领取");
        Over();
        return;
    }
    engine::Log(PreferenceKey + "倒计时");
    // Only the hours, minutes and seconds of the span count; whole days are left out.
    const long long left = (end - now).count() % (24 * 3600);
    ShowRemaining(left);
    countdownF = static_cast<float>(left);
    engine::Log("倒计时:" + FloatText(countdownF));
    canHarves = kCounting;
    CountdownChange.Raise(hour, minutes, second);
}

void Countdown::ResumeFromStoredStart() {
    const std::string text = engine().prefs().GetString(PreferenceKey, "");
    if (std::optional<DateTime> start = DateTimeText::Parse(text)) {
        lastHarvestTime = *start;
        return;
    }
    engine::Log("e:String '" + text + "' was not recognized as a valid DateTime.");
    // The fallback start lives in memory only; the stored text stays as it is until a new start is
    // saved.
    lastHarvestTime = ServerTime::DeviceNow();
}

void Countdown::Over() {
    canHarves = kOver;
    CountdownOver.Raise();
}

// The parts are not padded: 3725 seconds give "1", "2" and "5".
void Countdown::ShowRemaining(long long totalSeconds) {
    hour = std::to_string(totalSeconds / 3600);
    minutes = std::to_string(totalSeconds % 3600 / 60);
    second = std::to_string(totalSeconds % 60);
}

void Countdown::Update() {
    if (canHarves != kCounting) return;
    const float dt = engine().clock().deltaTime();
    countdownF -= dt;
    if (countdownF >= 0) {
        // oneSecond only paces the display. The shown value comes from countdownF, so a late frame
        // delays an update without making the numbers drift.
        oneSecond -= dt;
        if (oneSecond < 0) {
            ShowRemaining(static_cast<long long>(countdownF));
            CountdownChange.Raise(hour, minutes, second);
            oneSecond = 1;
        }
    }
    // The next shown second, or the end: a still window wakes for it.
    if (countdownF > 0) engine().WakeWithin(std::min(countdownF, std::max(oneSecond, 0.f)) + kPastTheSecond);
    // CountdownOver is not raised here: the server's answer decides, and it sets kCounting again
    // if time is left. kOver keeps Update from asking on every frame meanwhile; with no ServerTime
    // the state stays kCounting and the test repeats next frame.
    if (countdownF <= 0 && ServerTime::THIS != nullptr) {
        engine::Log("Timer1 is up !!! time=$" + FloatText(static_cast<float>(engine().clock().time())));
        ServerTime::THIS->GetServerTime();
        canHarves = kOver;
    }
}
