#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The answer of the service's check that what it needs on this device is present.
enum class DependencyStatus : std::int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailableOther = 4,
};

[[nodiscard]] constexpr std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

struct AnalyticsParameter {
    std::string name;
    std::string value;
};

// The service's application handle, kept by the game once the check said it is available.
struct AnalyticsApp {
    std::string name;
};

// Analytics events of the player's actions, sent to the operator's collector.
class AnalyticsService {
public:
    // The predefined select-content event and its two parameters.
    static constexpr std::string_view kEventSelectContent = "select_content";
    static constexpr std::string_view kParameterContentType = "content_type";
    static constexpr std::string_view kParameterItemId = "item_id";

    using CheckDone = std::function<void(DependencyStatus)>;

    virtual ~AnalyticsService() = default;

    // Starts the asynchronous check; `done` is called once, possibly outside the frame loop.
    // False when the check could not even start (`error` says why).
    virtual bool CheckAndFixDependencies(CheckDone done, std::string& error) = 0;
    [[nodiscard]] virtual const AnalyticsApp& DefaultApp() const = 0;
    // Queues one event; false with `error` when it could not be kept.
    virtual bool LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters,
                          std::string& error) = 0;

    // Called once a frame by the engine; never waits.
    virtual void Pump() {}
};

}  // namespace engine
