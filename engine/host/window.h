#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/maths.h"

namespace Engine {

struct WindowOptions {
    std::string title = "Skerrow";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool offscreen = false;  ///< Shows nothing even where there is a display.
    bool vsync = true;
};

/// Shows a message box over everything until the player closes it, where there is a display to show it on; false
/// where there is none, or it cannot be shown. Needs no window, so it can say why the game does not start.
bool ShowErrorBox(const std::string& title, const std::string& message);

/// Something the player did to the window.
struct WindowEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Text, FocusGained, FocusLost, Quit };

    Kind kind = Kind::Quit;
    Vector2 position;    ///< Of the pointer, in screen space.
    int finger = -1;     ///< Tells touches apart; -1 is the mouse, of which only the left button counts.
    float pressure = 1;  ///< Of a touch, from 0 to 1.
    float wheel = 0;     ///< Notches away from the player.
    std::string text;    ///< A key's name ("Escape", "Return", "Left", "F1", "A"), or what was typed.
};

/// The game's one window, with the `Graphics` that draw into it; offscreen where there is no display. It outlasts
/// worlds: open it first and close it last. Alt+Enter switches full screen.
///
///     for (const WindowEvent& event : window.Poll()) ...
///     world.Step(seconds);
///     window.Draw();
class Window {
public:
    /// Throws `std::runtime_error`, with one line for the player, when there is no usable OpenGL ES 3.
    explicit Window(const WindowOptions& options = {});
    ~Window();

    /// Tells `Screen` the window's size and density. `Poll` does so too; call this when a world has just begun.
    void UpdateScreen() const;
    /// What has happened since the last call, oldest first.
    std::vector<WindowEvent> Poll();
    /// Draws the world as it is now and shows it; offscreen, waits until it is drawn. Minimised, it draws nothing.
    void Draw();

    bool IsOffscreen() const;
    /// `Draw` then returns at once, so the loop has to pace itself.
    bool IsMinimised() const;

private:
    struct Native;
    std::unique_ptr<Native> m_native;
};

}  // namespace Engine
