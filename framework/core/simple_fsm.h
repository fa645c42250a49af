#pragma once

#include <functional>
#include <utility>

/// Phases that live inside one class: one handler is called to enter, execute and exit each, and asks which it is.
template <class T>
class SimpleFSM {
public:
    enum class Mode { enter, execute, exit };
    using FSMHandler = std::function<void(T)>;

    /// Without one the machine does nothing.
    FSMHandler Handler;

    explicit SimpleFSM(FSMHandler handler = {}) : Handler(std::move(handler)) {}
    template <class Owner>
    SimpleFSM(Owner* owner, void (Owner::*method)(T)) : Handler(std::bind_front(method, owner)) {}

    T state() const { return m_currentState; }
    bool enter() const { return m_mode == Mode::enter; }
    bool execute() const { return m_mode == Mode::execute; }
    bool exit() const { return m_mode == Mode::exit; }

    /// Changing to the current phase exits it and enters it again. The handler may call this.
    void ChangeState(T phase) {
        if (!Handler) return;
        if (m_started) Call(Mode::exit);
        m_started = true;
        m_currentState = phase;
        Call(Mode::enter);
    }
    /// The owner calls this once a frame.
    void Poll() {
        if (Handler) Call(Mode::execute);
    }

private:
    void Call(Mode mode) {
        m_mode = mode;
        Handler(m_currentState);
    }

    T m_currentState{};
    Mode m_mode = Mode::enter;
    bool m_started = false;
};
