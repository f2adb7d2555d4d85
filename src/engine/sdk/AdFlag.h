#pragma once
#include <atomic>
#include <memory>

namespace engine {

// A flag an advert's notification sets, on whatever thread it arrives, and the frame loop takes.
// Copies share the flag, and a handler's copy keeps it alive after its component is gone, so a
// late notification writes into a flag nobody reads rather than into a destroyed object.
class AdFlag {
public:
    void Set() const { value_->store(true); }
    // True once after each Set (several Sets between two Takes count once).
    [[nodiscard]] bool Take() const { return value_->exchange(false); }
    [[nodiscard]] bool IsSet() const { return value_->load(); }
    void Clear() const { value_->store(false); }

private:
    std::shared_ptr<std::atomic<bool>> value_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace engine
