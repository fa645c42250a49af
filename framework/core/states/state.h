#pragma once

#include "engine/reflection/reflect.h"
#include "framework/core/states/state_attributes.h"
#include "framework/core/states/state_ref.h"

/// Inside a plain state class, both halves of its description at once. Name the base too if it is another state.
///
///     class Gate::state_Ask final : public State<Gate> {
///         STATE(state_Ask) { EXITS("yes", "no"); }
///         void Execute() override { RequestExit(Owner()->IsOpen() ? "yes" : "no"); }
///     };
#define STATE(Class, ...)                                                                                              \
    [[maybe_unused]] static inline const bool s_registered = ::Engine::TypeAccess::Register(&::Engine::TypeOf<Class>); \
    using DescribedBase = std::tuple_element_t<0, std::tuple<__VA_ARGS__ __VA_OPT__(, )::PlainState>>;                 \
    REFLECTED_TEMPLATE(Class, DescribedBase) {                                                                         \
        ::DescribeOwner<Class>(type);                                                                                  \
        DescribeState(type);                                                                                           \
    }                                                                                                                  \
    static void DescribeState([[maybe_unused]] ::Engine::TypeBuilder<Class>& type)

/// The class that a plain state looks for as its owner, for the checks of a graph.
struct StateOwner {
    const Type* type;
};

template <class Class>
void DescribeOwner(::Engine::TypeBuilder<Class>& type) {
    if constexpr (requires { typename Class::OwnerType; })
        type.AddAttribute(StateOwner{&::Engine::TypeOf<typename Class::OwnerType>()});
}

/// All of `State` that does not depend on the owner's class.
class PlainState : public Object, public IState, public Kestrune::IStateOwner {
public:
    virtual std::string getDescription() const { return GetType().FullName(); }

    void Load() override {}
    void UnLoad() override {}
    bool IsLoaded() const override { return true; }
    virtual void SetIsLoaded(bool) {}
    void Enter() override {}
    void Execute() override {}
    void Exit() override {}
    bool OnMessage(std::string_view, const Value&) override { return false; }
    Ref<StateRef> stateReference() const final { return m_stateReference; }
    void SetStateReference(StateRef* node) final { m_stateReference = node; }

    /// Whether it has that exit, and a link leaves from there.
    bool HasExit(std::string_view name) const;
    /// Leaves only if `HasExit`, and gives whether it did.
    bool SafeExit(std::string_view name);
    /// When it returns, the state has exited and those that follow have been entered.
    void RequestExit(std::string_view name);
    /// Counts exits only, from 0.
    void RequestExit(int number);
    void ExitDefault() { RequestExit("exit"); }
    void ExitSuccess() { RequestExit("success"); }
    void ExitFailure() { RequestExit("failure"); }
    void StateComplete() { ExitDefault(); }

protected:
    /// The nearest enclosing state that is accepted, else the machine's first state component of exactly that class.
    Component* FindOwnerInGraph(const Wanted& wanted) const;

private:
    REFLECTED(PlainState);

    Ref<StateRef> m_stateReference;
};

/// A state that is nested in the component `T` for which it works. Each node has one of its own, whose fields last
/// from one entry to the next.
template <class T>
class State : public PlainState {
public:
    using OwnerType = T;

    /// Found among the enclosing nodes, else among the machine's state components, else among all active objects.
    Ref<T> Owner() const {
        if (!m_owner && stateReference()) {
            m_owner = Cast<T>(FindOwnerInGraph(Wanted::Of<T>()));
            if (!m_owner) m_owner = FindObjectOfType<T>();
        }
        return m_owner;
    }
    Component* ComponentOwner() final { return Owner().Get(); }

private:
    mutable Ref<T> m_owner;
};
