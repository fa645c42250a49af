#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/ref.h"

namespace Engine {

/// A list of handlers that is raised like a function. See `Event`, the usual form, whose handlers return nothing.
///
/// A raise calls the handlers that were there when it began, in the order they were added, and allocates nothing.
/// Handlers may add, remove, raise again or destroy the event. A handler whose owner is gone is never called, so an
/// owner need not remove its handlers before it is destroyed.
template <class Result, class... Arguments>
class BasicEvent {
public:
    class Handler {
    public:
        /// None for a plain function.
        Tracked* Owner() const { return m_owner; }
        bool IsAlive() const { return !m_hasOwner || m_owner; }
        Result operator()(Arguments... arguments) const { return m_call(*this, arguments...); }

    private:
        friend BasicEvent;

        template <class Callee>
        Handler(Tracked* owner, Callee callee) : m_owner(owner), m_hasOwner(owner) {
            static_assert(sizeof callee <= sizeof m_callee);
            std::memcpy(m_callee.data(), &callee, sizeof callee);
        }
        template <class Callee>
        Callee Unpack() const {
            Callee callee;
            std::memcpy(&callee, m_callee.data(), sizeof callee);
            return callee;
        }
        bool Matches(const Handler& other) const {
            return m_owner.GetLifetime() == other.m_owner.GetLifetime() && m_callee == other.m_callee;
        }

        Ref<Tracked> m_owner;
        bool m_hasOwner;
        std::array<std::byte, 2 * sizeof(void*)> m_callee{};
        Result (*m_call)(const Handler&, Arguments...) = nullptr;
        std::shared_ptr<std::function<Result(Arguments...)>> m_closure;
    };
    using Handlers = std::vector<Handler>;

    BasicEvent() = default;
    /// Handlers listen to one object, so a copy of it starts without them.
    BasicEvent(const BasicEvent&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies nothing, so a self-assignment is harmless
    BasicEvent& operator=(const BasicEvent&) { return *this; }

    /// Adding a handler twice calls it twice.
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Add(Owner* owner, Method method) {
        Handler handler(owner, method);
        handler.m_call = [](const Handler& self, Arguments... arguments) -> Result {
            return (static_cast<Owner*>(self.Owner())->*self.template Unpack<Method>())(arguments...);
        };
        Append(std::move(handler));
    }
    /// A closure lasts as long as its owner, or until `RemoveAll`.
    void Add(Tracked* owner, std::function<Result(Arguments...)> closure) {
        Handler handler(owner, nullptr);
        handler.m_closure = std::make_shared<decltype(closure)>(std::move(closure));
        handler.m_call = [](const Handler& self, Arguments... arguments) { return (*self.m_closure)(arguments...); };
        Append(std::move(handler));
    }
    void Add(Result (*function)(Arguments...)) {
        Handler handler(nullptr, function);
        handler.m_call = [](const Handler& self, Arguments... arguments) {
            return self.template Unpack<decltype(function)>()(arguments...);
        };
        Append(std::move(handler));
    }

    /// Takes away the latest such handler, if there is one.
    template <class Method>
    void Remove(Tracked* owner, Method method) {
        RemoveLatest(Handler(owner, method));
    }
    void Remove(Result (*function)(Arguments...)) { RemoveLatest(Handler(nullptr, function)); }
    void RemoveAll(const Tracked* owner) {
        if (m_handlers) std::erase_if(Edit(), [owner](const Handler& handler) { return handler.Owner() == owner; });
    }
    void Clear() { m_handlers.reset(); }

    template <class Method>
    bool Has(Tracked* owner, Method method) const {
        return Any([wanted = Handler(owner, method)](const Handler& handler) { return handler.Matches(wanted); });
    }
    bool HasHandlers() const {
        return Any([](const Handler& handler) { return handler.IsAlive(); });
    }

    void operator()(Arguments... arguments) const {
        if (const auto snapshot = Snapshot()) {
            for (const Handler& handler : *snapshot) {
                if (handler.IsAlive()) handler(arguments...);
            }
        }
    }

    /// The handlers as they are now, or none, for a caller that needs their owners or their results.
    std::shared_ptr<const Handlers> Snapshot() const { return m_handlers; }

private:
    template <class Test>
    bool Any(Test test) const {
        return m_handlers && std::any_of(m_handlers->begin(), m_handlers->end(), test);
    }

    /// The list, copied first if a raise is walking it.
    Handlers& Edit() {
        if (m_handlers.use_count() != 1) m_handlers = std::make_shared<Handlers>(m_handlers ? *m_handlers : Handlers());
        return *m_handlers;
    }

    void Append(Handler handler) {
        Handlers& handlers = Edit();
        if (handlers.size() == handlers.capacity()) std::erase_if(handlers, std::not_fn(&Handler::IsAlive));
        handlers.push_back(std::move(handler));
    }

    void RemoveLatest(const Handler& wanted) {
        for (std::size_t i = m_handlers ? m_handlers->size() : 0; i-- > 0;) {
            if ((*m_handlers)[i].Matches(wanted)) {
                Handlers& handlers = Edit();
                handlers.erase(handlers.begin() + i);
                return;
            }
        }
    }

    std::shared_ptr<Handlers> m_handlers;
};

template <class... Arguments>
using Event = BasicEvent<void, Arguments...>;

}  // namespace Engine
