#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/events/SubscriberList.h"
#include "zestora/system/DateTimeText.h"

// A countdown kept across launches: its start time is stored under PreferenceKey and measured
// against the server time. The owner sets CountdownSeconds and PreferenceKey.
class Countdown : public engine::Component {
public:
    using DateTime = Zestora::Scripts::System::DateTime;

    // canHarves values.
    static constexpr int kCounting = 0;
    static constexpr int kOver = 1;
    static constexpr int kRestartRequested = 2;
    // A still window is woken this long after a shown second ends, so the frame lands past it.
    static constexpr double kPastTheSecond = 0.001;

    double CountdownSeconds = 0;
    std::string PreferenceKey;
    // Hours, minutes and seconds left, each a plain decimal number.
    engine::SubscriberList<std::string, std::string, std::string> CountdownChange;
    engine::SubscriberList<> CountdownOver;

    std::string hour, minutes, second;
    DateTime lastHarvestTime = Zestora::Scripts::System::DateTimeText::MinValue();
    int canHarves = kCounting;
    float countdownF = 0;
    float oneSecond = 1;

    Countdown() = default;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Stores the current server time as the start of the countdown.
    void FirstPlay();
    // The owner has used the feature: a new countdown starts from the next server time.
    void changeCanHarvesToFinished();
    void THIS_OnDateReceived();

private:
    void Subscribe();
    void Unsubscribe();
    void ResumeFromStoredStart();
    void Over();
    void ShowRemaining(long long totalSeconds);

    engine::SubscriptionId dateSubscription_ = 0;
    bool started_ = false;
};
