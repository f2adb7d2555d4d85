#pragma once
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// Identifies one handler within its list; 0 is never handed out.
using SubscriptionId = std::uint64_t;

// Removes its handler when destroyed. It only watches the list, so the list may die first.
class Subscription {
public:
    // What a subscription detaches from; implemented by the lists' shared state.
    class Source {
    public:
        virtual ~Source() = default;
        virtual void Remove(SubscriptionId id) = 0;
    };

    Subscription() = default;
    Subscription(std::weak_ptr<Source> source, SubscriptionId id) : source_(std::move(source)), id_(id) {}
    ~Subscription() { Reset(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            source_ = std::move(other.source_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }

    // Removes the handler now (if the list is still there).
    void Reset() {
        if (auto source = source_.lock()) source->Remove(id_);
        source_.reset();
        id_ = 0;
    }

    // Keeps the handler subscribed for the list's life and forgets it.
    SubscriptionId Release() {
        source_.reset();
        return std::exchange(id_, 0);
    }

    [[nodiscard]] SubscriptionId id() const { return id_; }
    [[nodiscard]] bool Active() const { return id_ != 0 && !source_.expired(); }

private:
    std::weak_ptr<Source> source_;
    SubscriptionId id_ = 0;
};

}  // namespace engine
