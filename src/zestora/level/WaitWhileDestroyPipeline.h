#pragma once
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/task/Waits.h"

namespace engine {
class Engine;
}
namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::Level {

// Destroys a list of pieces, each after its own delay (seconds of game time from creation; a
// missing delay is 0), and waits until all of them have finished their destruction. Pieces with
// no delay start at creation.
class WaitWhileDestroyPipeline : public engine::WaitCondition {
public:
    // A destruction that has not ended this long after it started no longer holds the pipeline.
    static constexpr double kGiveUpSeconds = 5.0;

    explicit WaitWhileDestroyPipeline(const std::vector<Items::Item*>& items,
                                      const std::vector<float>& delays = {});

    [[nodiscard]] bool KeepWaiting() override;

private:
    struct Entry {
        engine::Handle<Items::Item> item;
        float delay = 0;
        bool started = false;
        double startedAt = 0;
    };

    void StartDue(double now);
    [[nodiscard]] bool Finished(const Entry& entry, double now) const;
    [[nodiscard]] double Now() const;

    std::vector<Entry> entries_;
    engine::Engine* engine_ = nullptr;
    double created_ = 0;
    bool done_ = false;
};

}  // namespace Zestora::Scripts::Level
