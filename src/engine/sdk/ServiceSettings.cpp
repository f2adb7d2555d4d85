/*
 * Builds one run's settings in layers: a JSON asset over the struct's defaults, range checks on
 * the four numbers, environment values for the two addresses, then the data folder and a store
 * catalogue read from a second asset. The from_json overloads are found by the JSON library
 * through argument-dependent lookup, so they sit in the namespace of the structs they fill. A
 * missing or misshapen catalogue gives an empty product list.
 */
#include "engine/sdk/ServiceSettings.h"

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

void OverrideFromEnvironment(const char* name, std::string& value) {
    // An empty variable counts as unset, so the environment can replace an address but cannot
    // blank one that the asset supplied.
    const char* given = std::getenv(name);
    if (given && *given) value = given;
}

}  // namespace

void from_json(const nlohmann::json& j, ServiceSettings& s) {
    Field(j, "remoteConfigUrl", s.remoteConfigUrl);
    Field(j, "analyticsUrl", s.analyticsUrl);
    Field(j, "remoteConfigTimeoutSeconds", s.remoteConfigTimeoutSeconds);
    Field(j, "remoteConfigMaxBytes", s.remoteConfigMaxBytes);
    Field(j, "analyticsMaxQueued", s.analyticsMaxQueued);
    Field(j, "analyticsBatchSize", s.analyticsBatchSize);
}

void from_json(const nlohmann::json& j, LocalStoreProduct& p) {
    Field(j, "id", p.id);
    Field(j, "price", p.price);
    Field(j, "priceText", p.priceText);
    Field(j, "available", p.available);
}

namespace {

// {"products": [{"id", "price", "priceText", "available"}]}; entries without an id are skipped.
std::vector<LocalStoreProduct> LoadStoreProducts(Assets& assets) {
    std::vector<LocalStoreProduct> products;
    const std::optional<nlohmann::json> json = assets.LoadJson(ServiceSettings::kStorePath);
    // The order of these tests matters: indexing a const JSON object with a key it lacks is
    // undefined, so contains must come before the lookup.
    if (!json || !json->is_object() || !json->contains("products") || !(*json)["products"].is_array())
        return products;
    for (const auto& entry : (*json)["products"]) {
        if (!entry.is_object()) continue;
        LocalStoreProduct product = entry.get<LocalStoreProduct>();
        if (!product.id.empty()) products.push_back(std::move(product));
    }
    return products;
}

}  // namespace

ServiceSettings ServiceSettings::Load(Assets& assets, const std::filesystem::path& dataDir) {
    ServiceSettings settings = assets.Load<ServiceSettings>(kPath).value_or(ServiceSettings{});
    const ServiceSettings defaults;
    // Written as a negated in-range test so that NaN, which fails both comparisons, also falls
    // back. Both ends are accepted: 0.1 and 60 pass, 0.05 becomes 5.
    if (!(settings.remoteConfigTimeoutSeconds >= 0.1 && settings.remoteConfigTimeoutSeconds <= 60)) {
        Log(std::string(kPath) + ": remoteConfigTimeoutSeconds out of range, using 5");
        settings.remoteConfigTimeoutSeconds = defaults.remoteConfigTimeoutSeconds;
    }
    // A rejected number goes back to its default and is not clamped to the nearest limit:
    // 2,000,000 bytes becomes 65536, not 1048576.
    if (settings.remoteConfigMaxBytes < 64 || settings.remoteConfigMaxBytes > 1024 * 1024) {
        Log(std::string(kPath) + ": remoteConfigMaxBytes out of range, using 65536");
        settings.remoteConfigMaxBytes = defaults.remoteConfigMaxBytes;
    }
    if (settings.analyticsMaxQueued < 1 || settings.analyticsMaxQueued > 1'000'000) {
        Log(std::string(kPath) + ": analyticsMaxQueued out of range, using 10000");
        settings.analyticsMaxQueued = defaults.analyticsMaxQueued;
    }
    if (settings.analyticsBatchSize < 1 || settings.analyticsBatchSize > 1000) {
        Log(std::string(kPath) + ": analyticsBatchSize out of range, using 100");
        settings.analyticsBatchSize = defaults.analyticsBatchSize;
    }
    // Applied after the asset is read, so a set variable wins over the file.
    OverrideFromEnvironment("TAVORIN_REMOTE_CONFIG_URL", settings.remoteConfigUrl);
    OverrideFromEnvironment("TAVORIN_ANALYTICS_URL", settings.analyticsUrl);
    settings.dataDir = dataDir;
    settings.storeProducts = LoadStoreProducts(assets);
    return settings;
}

}  // namespace engine
