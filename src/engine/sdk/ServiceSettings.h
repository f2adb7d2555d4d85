#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/sdk/LocalPurchaseStore.h"

namespace engine {

class Assets;

// Where the outside services live for this run. Empty addresses: remote configuration keeps its
// defaults and analytics only queues. An empty data folder keeps nothing on disk.
struct ServiceSettings {
    std::filesystem::path dataDir;
    std::string remoteConfigUrl;
    std::string analyticsUrl;
    double remoteConfigTimeoutSeconds = 5.0;
    int remoteConfigMaxBytes = 64 * 1024;
    int analyticsMaxQueued = 10'000;
    int analyticsBatchSize = 100;
    // The desktop store's catalogue, from "Configs/LocalStore".
    std::vector<LocalStoreProduct> storeProducts;

    static constexpr const char* kPath = "Configs/Services";
    static constexpr const char* kStorePath = "Configs/LocalStore";

    // "Configs/Services" (addresses and limits), then the environment: TAVORIN_REMOTE_CONFIG_URL
    // and TAVORIN_ANALYTICS_URL replace the addresses when set. Values out of range fall back to
    // the defaults above with a log line.
    [[nodiscard]] static ServiceSettings Load(Assets& assets, const std::filesystem::path& dataDir);
};

void from_json(const nlohmann::json& j, ServiceSettings& s);
void from_json(const nlohmann::json& j, LocalStoreProduct& p);

}  // namespace engine
