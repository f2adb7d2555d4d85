#pragma once
#include <memory>
#include <utility>

namespace engine {

// An object that others may point at owns a LifeToken; a Handle watches it and reads null once the
// owner is gone, so nothing dereferences a destroyed object across frames.
class LifeToken {
public:
    LifeToken() : alive_(std::make_shared<bool>(true)) {}
    ~LifeToken() { *alive_ = false; }
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    [[nodiscard]] std::weak_ptr<bool> Watch() const { return alive_; }
    // Marks the owner dead before its destructor runs (deferred destruction).
    void Expire() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
};

[[nodiscard]] inline bool IsAlive(const std::weak_ptr<bool>& w) {
    auto p = w.lock();
    return p && *p;
}

// A watch on a LifeToken that is asked often: while the token's flag exists (the watch has not
// expired) it is read in place, which costs no reference count as a lock would. The engine's
// objects live and die on the frame thread only.
class LifeWatch {
public:
    LifeWatch() = default;
    explicit LifeWatch(std::weak_ptr<bool> watch) : alive_(std::move(watch)) {
        if (const auto p = alive_.lock()) flag_ = p.get();
    }
    [[nodiscard]] bool alive() const { return flag_ && !alive_.expired() && *flag_; }
    [[nodiscard]] const std::weak_ptr<bool>& token() const { return alive_; }

private:
    std::weak_ptr<bool> alive_;
    const bool* flag_ = nullptr;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* ptr, const LifeToken& token) : ptr_(ptr), alive_(token.Watch()) {}
    [[nodiscard]] T* get() const { return alive_.alive() ? ptr_ : nullptr; }
    [[nodiscard]] T* operator->() const { return get(); }
    [[nodiscard]] explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] const std::weak_ptr<bool>& token() const { return alive_.token(); }

private:
    T* ptr_ = nullptr;
    LifeWatch alive_;
};

}  // namespace engine
