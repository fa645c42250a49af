#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

namespace Engine {

/// Tells whether one particular `Tracked` object is still there.
class Lifetime {
public:
    bool IsAlive() const { return s_generations[m_slot] == m_generation; }
    bool operator==(const Lifetime&) const = default;

private:
    friend class Tracked;

    /// One counter per slot, raised when the slot's object goes. Slot 0 belongs to no object.
    static const std::uint32_t* s_generations;

    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 1;
};

/// The base of everything that a `Ref` can point to or that can own an event handler. A copy is another object.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    Lifetime GetLifetime() const { return m_lifetime; }

protected:
    /// Makes every `Ref` to this read as none, ahead of the destructor.
    void EndLifetime();

private:
    Lifetime m_lifetime;
};

/// What using a none `Ref` throws. The frame loop logs it and goes on.
class NoneError : public std::runtime_error {
public:
    explicit NoneError(const std::type_info& pointerType);
};

/// A pointer that owns nothing and reads as none once its target is destroyed. `T` is a `Tracked` class, or a role that
/// such a class fulfils. It converts to and from `T*`, and compares as one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_lifetime(target ? LifetimeOf(*target) : Lifetime()) {}
    template <class Derived>
    requires std::is_convertible_v<Derived*, T*> Ref(const Ref<Derived>& other)
        : m_target(other.Get()), m_lifetime(other.GetLifetime()) {}

    T* Get() const { return m_lifetime.IsAlive() ? m_target : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!m_lifetime.IsAlive()) [[unlikely]] {
            throw NoneError(typeid(T*));
        }
        return m_target;
    }

    Lifetime GetLifetime() const { return m_lifetime; }

private:
    static Lifetime LifetimeOf(T& target) {
        if constexpr (std::is_base_of_v<Tracked, T>) {
            return target.GetLifetime();
        } else {
            return dynamic_cast<const Tracked&>(target).GetLifetime();
        }
    }

    T* m_target = nullptr;
    Lifetime m_lifetime;
};

/// The same object as another class or role; none when it is none, or not one of those.
template <class To, class From>
To* Cast(From* object) {
    return dynamic_cast<To*>(object);
}
template <class To, class From>
To* Cast(const Ref<From>& object) {
    return dynamic_cast<To*>(object.Get());
}

/// For a look-up that must have found something: throws like a none `Ref` instead of crashing.
template <class T>
T& Require(T* object) {
    if (!object) throw NoneError(typeid(T*));
    return *object;
}

}  // namespace Engine
