#pragma once
#include <memory>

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

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* ptr, const LifeToken& token) : ptr_(ptr), alive_(token.Watch()) {}
    [[nodiscard]] T* get() const { return IsAlive(alive_) ? ptr_ : nullptr; }
    [[nodiscard]] T* operator->() const { return get(); }
    [[nodiscard]] explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] const std::weak_ptr<bool>& token() const { return alive_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> alive_;
};

}  // namespace engine
