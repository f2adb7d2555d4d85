#pragma once
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsService.h"

namespace engine {

// Analytics that keeps what it is sent, for tests.
class FakeAnalytics final : public AnalyticsService {
public:
    struct Sent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        [[nodiscard]] std::string Param(std::string_view key) const {
            for (const auto& p : parameters)
                if (p.name == key) return p.value;
            return {};
        }
    };

    std::vector<Sent> sent;
    DependencyStatus status = DependencyStatus::Available;
    // Answer the check on the next Pump; when false the test calls AnswerCheck itself.
    bool answerOnPump = true;
    // Non-empty: the check cannot start, with this text.
    std::string startError;
    // Non-empty: every event fails with this text.
    std::string sendError;
    int checks = 0;

    bool CheckAndFixDependencies(CheckDone done, std::string& error) override {
        ++checks;
        if (!startError.empty()) {
            error = startError;
            return false;
        }
        done_ = std::move(done);
        return true;
    }
    [[nodiscard]] const AnalyticsApp& DefaultApp() const override { return app_; }
    bool LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters,
                  std::string& error) override {
        if (!sendError.empty()) {
            error = sendError;
            return false;
        }
        sent.push_back(Sent{std::string(name), parameters});
        return true;
    }
    void Pump() override {
        if (answerOnPump) AnswerCheck();
    }
    void AnswerCheck() {
        if (done_) std::exchange(done_, nullptr)(status);
    }

private:
    CheckDone done_;
    AnalyticsApp app_{"fake"};
};

}  // namespace engine
