#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/ServiceSettings.h"

namespace engine {

class Net;
class NetRequest;

// Remote configuration over HTTP(S) or file://: the address answers a JSON object of string
// values. The last good answer is kept in "remote_config.json" of the data folder and stands in
// when a later run cannot fetch. Without an address every fetch answers from the cache, or with
// the defaults when there is none. An answer that is not such an object (or too large, or late)
// changes nothing: the values in force stay, with one log line.
class LocalRemoteConfig final : public RemoteConfigService {
public:
    static constexpr const char* kCacheFile = "remote_config.json";

    LocalRemoteConfig(Net& net, const ServiceSettings& settings);

    void SetCustomUserId(std::string id) override { userId_ = std::move(id); }
    void FetchConfigs(const ConfigUserAttributes& user, const ConfigAppAttributes& app) override;
    [[nodiscard]] ConfigOrigin origin() const override { return origin_; }
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void Pump() override;

    using Values = std::map<std::string, std::string, std::less<>>;
    // The values of an answer: a JSON object whose values are all strings; nullopt otherwise,
    // with the reason.
    [[nodiscard]] static std::optional<Values> ParseAnswer(const std::string& body, std::string& reason);

private:
    struct Pending {
        std::shared_ptr<NetRequest> request;  // null: answered from what is kept
    };

    void LoadCache();
    void StoreCache(const std::string& body) const;
    void Complete(const Pending& pending);
    void FallBack(const std::string& reason);

    Net& net_;
    std::string url_;
    std::filesystem::path cacheFile_;
    double timeoutSeconds_;
    int maxBytes_;
    std::string userId_;
    std::optional<Values> cached_;
    Values values_;
    ConfigOrigin origin_ = ConfigOrigin::Default;
    std::vector<Pending> pending_;
};

}  // namespace engine
