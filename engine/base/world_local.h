#pragma once

#include <functional>
#include <optional>

namespace Engine {

/// What all `WorldLocal`s share: the list of those that hold a value.
class WorldLocalBase {
public:
    /// Destroys every value, the newest first. The world calls it when it begins and when it ends.
    static void ResetAll();

    WorldLocalBase(const WorldLocalBase&) = delete;
    WorldLocalBase& operator=(const WorldLocalBase&) = delete;

protected:
    WorldLocalBase() = default;
    ~WorldLocalBase() = default;

    void Enlist();

private:
    virtual void Reset() = 0;

    WorldLocalBase* m_older = nullptr;
};

/// Mutable static state that lasts as long as the world, so that a test or a restart needs no clean-up list.
/// The value is made on first use. Declare one only with static storage:
///
///     WorldLocal<std::vector<Ref<Crate>>> afloat;
///     WorldLocal<float> density{96};
template <class T>
class WorldLocal final : private WorldLocalBase {
public:
    WorldLocal() : m_make([](std::optional<T>& value) { value.emplace(); }) {}
    explicit WorldLocal(T initial) : m_make([initial](std::optional<T>& value) { value.emplace(initial); }) {}

    T& operator*() {
        if (!m_value) [[unlikely]] {
            m_make(m_value);
            Enlist();
        }
        return *m_value;
    }
    T* operator->() { return &**this; }
    /// The value if something has used it in this world; does not make it.
    T* IfMade() { return m_value ? &*m_value : nullptr; }

private:
    void Reset() override { m_value.reset(); }

    std::function<void(std::optional<T>&)> m_make;
    std::optional<T> m_value;
};

}  // namespace Engine
