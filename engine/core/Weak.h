#pragma once
// Weak handles to scene objects and components: they read as null once the target is destroyed, so code
// may keep them across frames where a raw pointer could dangle.

#include <memory>

namespace engine {

// Base of everything a Weak<T> can point at. The life token dies with the object.
class Lifetime {
  public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    std::weak_ptr<void> LifeToken() const { return token_; }

  protected:
    // Called when the object is destroyed at the end of the frame; handles read as null from then on.
    void EndLife() { token_.reset(); }

  private:
    std::shared_ptr<void> token_;
};

template <typename T>
class Weak {
  public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : target_(target) {
        if (target) token_ = target->LifeToken();
    }
    Weak(T& target) : Weak(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Weak(const Weak<U>& other) : target_(other.Get()) {
        if (target_) token_ = target_->LifeToken();
    }

    // The target, or null when it was destroyed (or never set).
    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() {
        target_ = nullptr;
        token_.reset();
    }

  private:
    T* target_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace engine
