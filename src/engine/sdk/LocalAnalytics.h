#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsQueue.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/ServiceSettings.h"

namespace engine {

class Clock;
class Net;
class NetRequest;

// Analytics on the desktop: every event goes into the durable queue ("analytics.sqlite" in the
// data folder). With a collector address the oldest events are POSTed in batches, one batch at a
// time, as {"source": S, "events": [{"id": N, "event": {...}}, ...]}; the collector confirms with
// {"accepted": [N, ...]} and only confirmed events leave the queue. A failed or unconfirmed batch
// is tried again after a back-off (1 s doubling up to 60 s, on the engine's unscaled clock).
class LocalAnalytics final : public AnalyticsService {
public:
    static constexpr const char* kQueueFile = "analytics.sqlite";
    static constexpr double kFirstBackOffSeconds = 1.0;
    static constexpr double kLongestBackOffSeconds = 60.0;

    LocalAnalytics(Net& net, const Clock& clock, const ServiceSettings& settings);
    ~LocalAnalytics() override;

    bool CheckAndFixDependencies(CheckDone done, std::string& error) override;
    [[nodiscard]] const AnalyticsApp& DefaultApp() const override { return app_; }
    bool LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters,
                  std::string& error) override;
    void Pump() override;

    [[nodiscard]] AnalyticsQueue& queue() { return Queue(); }
    // A batch is on its way to the collector.
    [[nodiscard]] bool sending() const { return inFlight_ != nullptr; }
    [[nodiscard]] std::uint64_t delivered() const { return delivered_; }

private:
    // NOTE: the queue is opened by its first use, so an engine that never logs an event (a headless
    // run of the bot, thousands a minute) never opens a database.
    AnalyticsQueue& Queue();
    void Send();
    void Finish();
    void Fail(const std::string& reason);
    [[nodiscard]] double Now() const;

    Net& net_;
    const Clock& clock_;
    std::string url_;
    int batchSize_;
    AnalyticsApp app_{"tavorin-local"};
    std::filesystem::path queueFile_;
    int maxQueued_;
    std::unique_ptr<AnalyticsQueue> queue_;
    CheckDone checkDone_;
    std::shared_ptr<NetRequest> inFlight_;
    std::vector<std::int64_t> sentIds_;
    double nextTry_ = 0;
    int failures_ = 0;
    std::uint64_t delivered_ = 0;
};

}  // namespace engine
