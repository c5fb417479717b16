#pragma once
// Base of everything that lives in a scene, and the weak handle that turns null when it dies.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace qt {

class Object;

/// Shared between an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    Object* object = nullptr;
};

/// A scene object or component: has an id, and is destroyed by the engine (deferred to the end of
/// the frame), never deleted by callers.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    /// True from Destroy() until the object is gone at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    /// Counts the objects that have died so far: a handle seen alive while this count was N is
    /// still alive while it is N, without reading its token.
    static std::uint64_t expiries() { return expiries_; }

    /// Destroys a game object (with its children) or a component at the end of this frame, or
    /// after `delay` seconds of game time.
    static void Destroy(Object* object, float delay = 0);

protected:
    /// Called by the engine when the object really dies: every handle turns null.
    void Expire();

private:
    friend class World;
    inline static std::uint64_t expiries_ = 0;
    std::shared_ptr<LifeToken> token_;
    int instanceId_;
    bool destroyRequested_ = false;
};

/// A weak handle. It reads as null once its object has been destroyed, which is how "a destroyed
/// instance counts as none" is written.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) token_ = static_cast<const Object*>(object)->lifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() { token_.reset(); ptr_ = nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    // A template, so a plain pointer matches it exactly: C++20's reversed candidates would make
    // a `const T*` overload ambiguous with the Ref one for clang.
    template <class U>
        requires std::is_convertible_v<U*, const T*>
    friend bool operator==(const Ref& a, U* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

} // namespace qt
