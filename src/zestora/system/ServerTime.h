#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "engine/events/SubscriberList.h"
#include "engine/task/Task.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTimeSettings.h"

namespace engine {
class NetRequest;
}

namespace Zestora::Scripts::System {

// The time the timed features measure against: fetched from the time endpoint, or the device's
// local time when there is no endpoint or no usable answer.
class ServerTime : public engine::Component {
public:
    static inline ServerTime* THIS = nullptr;
    // Raised after every completed fetch, in the order the fetches complete.
    static inline engine::SubscriberList<> OnDateReceived;

    // The last time obtained; MinValue until the first fetch ends.
    DateTime serverTime = DateTimeText::MinValue();
    bool dateReceived = false;
    // Replaces the fetched time when the game runs inside the development editor.
    std::string TestDate;

    ServerTime() = default;

    void Awake() override;
    void OnEnable() override;

    // Starts a new fetch; fetches may overlap, each completes on its own and is announced once.
    // Fetches started in the same frame (creation and enabling, say) share one request.
    void GetServerTime();

    // The server time now: the last fetched time moved on by the unscaled game time since that
    // fetch. serverTime itself stays the time as fetched; a serverTime written from outside is
    // returned as it is. MinValue before the first fetch.
    [[nodiscard]] DateTime Now() const;

    // The device's local time now: the one place the game reads the wall clock.
    [[nodiscard]] static DateTime DeviceNow();
    // Tests set this to stand in for the device clock.
    static inline std::function<DateTime()> deviceNowOverride;

    [[nodiscard]] const ServerTimeSettings& settings() const { return settings_; }

private:
    engine::Task Fetch();
    // The request of this frame's fetches, sent by the first of them.
    std::shared_ptr<engine::NetRequest> SharedRequest();
    // The answer's time, else the device's; `fromServer` tells which.
    [[nodiscard]] DateTime TimeFromAnswer(const engine::NetRequest& request, bool& fromServer) const;
    [[nodiscard]] std::optional<DateTime> EditorTestDate() const;

    ServerTimeSettings settings_;
    DateTime fetched_ = DateTimeText::MinValue();
    double fetchedAt_ = 0;
    static constexpr double kShareSeconds = 2.0;
    std::shared_ptr<engine::NetRequest> sharedRequest_;
    double sharedRequestAt_ = 0;
    double sharedAnsweredAt_ = -1;
    engine::InstanceSlot<ServerTime> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"ServerTime", THIS, OnDateReceived,
                                                          deviceNowOverride};
};

}  // namespace Zestora::Scripts::System
