#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/sdk/RemoteConfigService.h"

namespace engine {

// A remote configuration that answers when the test says so.
class FakeRemoteConfig final : public RemoteConfigService {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    int fetches = 0;     // fetches asked for
    int unanswered = 0;  // fetches not answered yet
    std::string customUserId;
    ConfigUserAttributes lastUser;
    Values values;
    ConfigOrigin currentOrigin = ConfigOrigin::Default;
    // When set, every fetch is answered with it on the next Pump.
    std::optional<ConfigOrigin> autoAnswer;

    void SetCustomUserId(std::string id) override { customUserId = std::move(id); }
    void FetchConfigs(const ConfigUserAttributes& user, const ConfigAppAttributes&) override {
        ++fetches;
        ++unanswered;
        lastUser = user;
    }
    [[nodiscard]] ConfigOrigin origin() const override { return currentOrigin; }
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = "") const override {
        auto it = values.find(key);
        return it == values.end() ? std::string(fallback) : it->second;
    }
    void Pump() override {
        while (autoAnswer && unanswered > 0) Answer(*autoAnswer, values);
    }

    // Answers one fetch now (also when none is pending), with these values in force.
    void Answer(ConfigOrigin origin, Values answer) {
        if (unanswered > 0) --unanswered;
        values = std::move(answer);
        currentOrigin = origin;
        FetchCompleted.Raise(ConfigFetchResponse{origin});
    }
};

}  // namespace engine
