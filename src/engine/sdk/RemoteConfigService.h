#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/events/SubscriberList.h"

namespace engine {

// Where the values in force came from.
enum class ConfigOrigin : std::int32_t {
    Default = 0,  // nothing fetched and nothing kept from an earlier run
    Cached = 1,   // kept from an earlier run (this run's fetch failed)
    Remote = 2,   // fetched in this run
};

[[nodiscard]] constexpr std::string_view ConfigOriginName(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default:
            return "Default";
        case ConfigOrigin::Cached:
            return "Cached";
        case ConfigOrigin::Remote:
            return "Remote";
    }
    return "Default";
}

// What the game tells the service about the player and the app with every fetch.
struct ConfigUserAttributes {
    bool expansionFlag = false;
};
struct ConfigAppAttributes {};

struct ConfigFetchResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
};

// The remote configuration: string values by key, fetched from the operator's service.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Raised on the main thread, once per fetch, when its answer (or its failure) is in.
    SubscriberList<const ConfigFetchResponse&> FetchCompleted;

    virtual void SetCustomUserId(std::string id) = 0;
    virtual void FetchConfigs(const ConfigUserAttributes& user, const ConfigAppAttributes& app) = 0;
    [[nodiscard]] virtual ConfigOrigin origin() const = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key,
                                                std::string_view fallback = "") const = 0;

    // Called once a frame by the engine; never waits.
    virtual void Pump() {}
};

}  // namespace engine
