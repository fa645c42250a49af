#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class Component;

/// Something that ends on a later frame, such as a load. A routine can `co_await` a `std::shared_ptr` to it.
class AsyncOperation {
public:
    bool IsDone() const { return m_done; }
    float Progress() const { return m_done ? 1.0f : 0.0f; }
    void Finish() { m_done = true; }

private:
    bool m_done = false;
};

namespace Detail {
struct RoutineState;
}

/// A routine that was started. It does not keep the routine going, and a routine can `co_await` it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> state) : m_state(std::move(state)) {}

    bool IsRunning() const;
    /// Harmless when it has ended. A routine that stops itself runs on to its next wait.
    void Stop();

private:
    std::weak_ptr<Detail::RoutineState> m_state;
};

/// When a waiting routine goes on. Make one with the functions below.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Condition };

    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> condition;
};

inline Wait NextFrame() { return {}; }
/// After this frame is drawn.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
/// After the next fixed step.
inline Wait NextFixedStep() { return {Wait::Kind::FixedStep}; }
/// In scaled time. A wait lasts at least one frame, and one of 0 exactly one, also at time scale 0.
inline Wait Seconds(float seconds) { return {Wait::Kind::Seconds, seconds}; }
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealSeconds, seconds}; }

/// A function that runs across frames. It does nothing until `Component::StartRoutine` starts it or another routine
/// awaits it. Take parameters by value, and hold a `Ref`, never a pointer, across a wait.
///
///     Routine Crate::Sink() {
///         co_await Seconds(2);
///         co_await Bubble();
///         OnSunk(*this);
///     }
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (m_frame) m_frame.destroy();
    }

    struct promise_type {
        struct Nested {
            Frame inner;

            bool await_ready() const { return false; }
            void await_suspend(Frame outer) const;
            void await_resume() const {
                if (inner.promise().failure) std::rethrow_exception(inner.promise().failure);
            }
        };
        /// Goes straight on when what it waits for is already over.
        struct Unless : std::suspend_always {
            bool over;
            bool await_ready() const { return over; }
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::suspend_always await_transform(Wait wait);
        Nested await_transform(Routine&& inner) { return {inner.m_frame}; }
        Unless await_transform(const RoutineHandle& other);
        Unless await_transform(std::shared_ptr<const AsyncOperation> operation);

        Detail::RoutineState* state = nullptr;
        Frame outer;  ///< The routine that awaits this one.
        std::exception_ptr failure;
    };

private:
    friend struct Detail::RoutineState;
    explicit Routine(Frame frame) : m_frame(frame) {}

    Frame m_frame;
};

}  // namespace Engine
