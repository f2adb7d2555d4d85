#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/events/Subscription.h"

namespace engine {

// Handlers called in subscription order. Adding or removing during a Raise is safe: handlers added
// by it wait for the next Raise, removed ones that have not run yet are skipped.
template <class... Args>
class SubscriberList {
public:
    using Handler = std::function<void(Args...)>;

    SubscriberList() : core_(std::make_shared<Core>()) {}
    // A Raise under way when the list dies calls nothing further.
    ~SubscriberList() { core_->Clear(); }
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;

    SubscriptionId Add(Handler handler) { return core_->Add(std::move(handler)); }
    SubscriptionId operator+=(Handler handler) { return Add(std::move(handler)); }
    void Remove(SubscriptionId id) { core_->Remove(id); }
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const SubscriptionId id = Add(std::move(handler));
        return Subscription(std::weak_ptr<Subscription::Source>(core_), id);
    }

    void Raise(Args... args) const {
        // Holding the state keeps it alive even if a handler destroys this list.
        const std::shared_ptr<Core> core = core_;
        core->Raise(args...);
    }

    void Clear() { core_->Clear(); }
    [[nodiscard]] std::size_t Count() const { return core_->live; }
    [[nodiscard]] bool Empty() const { return core_->live == 0; }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        bool live;
    };

    // NOTE: a deque, because push_back keeps references valid while a handler is running.
    struct Core final : Subscription::Source {
        std::deque<Entry> entries;
        SubscriptionId nextId = 1;
        std::size_t live = 0;
        int raising = 0;
        bool hasDead = false;

        SubscriptionId Add(Handler handler) {
            if (!handler) return 0;
            entries.push_back(Entry{nextId, std::move(handler), true});
            ++live;
            return nextId++;
        }

        void Remove(SubscriptionId id) override {
            // Ids grow with every Add and entries keep their order, so the deque is sorted by id.
            auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                       [](const Entry& e, SubscriptionId v) { return e.id < v; });
            if (it == entries.end() || it->id != id || !it->live) return;
            it->live = false;
            --live;
            if (raising > 0) {
                hasDead = true;
            } else {
                entries.erase(it);
            }
        }

        void Clear() {
            for (auto& e : entries) e.live = false;
            live = 0;
            if (raising > 0) {
                hasDead = true;
            } else {
                entries.clear();
            }
        }

        void Raise(Args&... args) {
            struct Depth {
                Core& core;
                explicit Depth(Core& c) : core(c) { ++core.raising; }
                ~Depth() {
                    if (--core.raising == 0 && core.hasDead) core.Compact();
                }
            } depth(*this);
            const std::size_t count = entries.size();
            for (std::size_t i = 0; i < count; ++i) {
                Entry& e = entries[i];
                if (e.live) e.handler(args...);
            }
        }

        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return !e.live; });
            hasDead = false;
        }
    };

    std::shared_ptr<Core> core_;
};

}  // namespace engine
