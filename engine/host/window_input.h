#pragma once

#include <vector>

#include "engine/host/window.h"

namespace Engine {

/// Feeds a window's events to `Input`. The mouse or the first finger is the pointer; a second finger, or the wheel,
/// pinches.
class WindowInput {
public:
    void Feed(const WindowEvent& event);

private:
    struct Finger {
        int id;
        Vector2 position;
        bool isPointer;
    };

    void Down(const WindowEvent& event);
    void Move(const WindowEvent& event);
    void Up(const WindowEvent& event);
    void CountExtraTouches() const;
    /// Between the first two fingers.
    float Spread() const;

    std::vector<Finger> m_fingers;  ///< In the order they came down.
};

}  // namespace Engine
