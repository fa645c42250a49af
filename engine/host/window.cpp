/*
 * Opens an SDL window with an OpenGL ES 3 context, turns SDL's events into the engine's own, and
 * presents what `Graphics` draws. `Poll` refreshes the size in `Screen` before it translates
 * events, because their positions are worked out from that size. Without a display the same path
 * runs on SDL's offscreen driver, where drawing ends by waiting and not by a swap.
 */
#include "engine/host/window.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <SDL.h>
#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/device/screen.h"
#include "engine/render/graphics.h"

namespace Engine {
namespace {

using Kind = WindowEvent::Kind;

// Call it straight after the SDL call that failed, before another one can replace the error text.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// `SDL_VIDEODRIVER` counts as well, since whoever sets it has chosen a driver. A variable that is
// set but empty does not count.
bool HasDisplay() {
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    });
}

/// SDL's video, for as long as it exists.
struct Video {
    // The hints come before the start of video, which reads the driver's name and the signal
    // setting. With touch turned into mouse events, one tap would arrive twice, as a finger and as
    // the mouse.
    explicit Video(bool offscreen) {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Only a window's loop listens for the quit event that SDL would turn a signal into.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The override priority beats a driver named in the environment, which a normal hint would
        // not.
        if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("Cannot open a window");
    }
    ~Video() { SDL_Quit(); }
};

}  // namespace

bool ShowErrorBox(const std::string& title, const std::string& message) {
    if (!HasDisplay()) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

namespace {

SDL_Window* Open(const WindowOptions& options) {
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // `Graphics` draws into its own buffers.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, flags);
}

/// Mesa's driver keeps a few allocations in statics, which the leak checker takes for leaks once the driver is
/// unloaded.
void KeepDriverLoaded() {
#ifdef __SANITIZE_ADDRESS__
    for (const link_map* library = _r_debug.r_map; library; library = library->l_next) {
        // `RTLD_NOLOAD` loads nothing: it only adds a reference to a library already in memory.
        // The handle is never closed, so the driver stays mapped until the process ends.
        if (std::string_view(library->l_name).ends_with("_dri.so")) dlopen(library->l_name, RTLD_LAZY | RTLD_NOLOAD);
    }
#endif
}

bool IsFullScreenKey(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    return event.type == SDL_KEYDOWN && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT);
}

WindowEvent Touch(Kind kind, const SDL_TouchFingerEvent& touch) {
    // Clearing the upper bits keeps the number from being negative, so a touch cannot be taken for
    // the mouse, which is -1.
    const int finger = static_cast<int>(touch.fingerId & SDL_MAX_SINT32);
    // SDL gives touches as shares of the window from the top left. In a window of 1280 by 720,
    // (0.25, 0.25) becomes (320, 540) from the bottom left.
    return {kind, Vector2(touch.x, 1 - touch.y) * Screen::Size(), finger, touch.pressure};
}

/// `pointSize` is the pixels in one of the units in which SDL gives the mouse's position.
std::optional<WindowEvent> Translate(const SDL_Event& event, float pointSize) {
    const auto mouse = [&](Kind kind, int x, int y) {
        // Half a unit is added to aim at the middle of the point. With 2 pixels to a unit and a
        // height of 1440, the mouse at (10, 20) becomes (21, 1399).
        return WindowEvent{kind, {(x + 0.5f) * pointSize, Screen::Height() - (y + 0.5f) * pointSize}};
    };
    switch (event.type) {
        case SDL_QUIT: return WindowEvent{Kind::Quit};
        case SDL_MOUSEMOTION: return mouse(Kind::PointerMove, event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            return mouse(event.button.state ? Kind::PointerDown : Kind::PointerUp, event.button.x, event.button.y);
        case SDL_MOUSEWHEEL: {
            WindowEvent wheel = mouse(Kind::Wheel, event.wheel.mouseX, event.wheel.mouseY);
            wheel.wheel = event.wheel.preciseY;
            return wheel;
        }
        case SDL_FINGERDOWN: return Touch(Kind::PointerDown, event.tfinger);
        case SDL_FINGERMOTION: return Touch(Kind::PointerMove, event.tfinger);
        case SDL_FINGERUP: return Touch(Kind::PointerUp, event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key counts as one press; its repeats are dropped.
            if (event.key.repeat) break;
            return WindowEvent{.kind = event.key.state ? Kind::KeyDown : Kind::KeyUp,
                               .text = SDL_GetKeyName(event.key.keysym.sym)};
        case SDL_TEXTINPUT: return WindowEvent{.kind = Kind::Text, .text = event.text.text};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return WindowEvent{Kind::FocusGained};
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return WindowEvent{Kind::FocusLost};
            break;
    }
    return std::nullopt;
}

}  // namespace

// The order of the members matters: they are destroyed from the last to the first, so `Graphics`
// goes while its context exists, then the context, the window, and at last SDL itself.
struct Window::Native {
    explicit Native(const WindowOptions& options) : video(options.offscreen || !HasDisplay()) {
        window.reset(Open(options));
        if (window) context.reset(SDL_GL_CreateContext(window.get()));
        // A window that could not be created leaves the context null too, so this one test covers
        // both failures.
        if (!context) Fail("Cannot draw, because OpenGL ES 3 is not available");
        KeepDriverLoaded();
        SDL_GL_SetSwapInterval(options.vsync);
        // Built last, because creating the context also makes it current, and `Graphics` draws
        // through it.
        graphics.emplace();
    }

    glm::ivec2 Pixels() const {
        glm::ivec2 size;
        SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
        return size;
    }

    // On a high-density display, 2560 pixels across a window 1280 units wide give 2. A width of
    // zero gives 1, which avoids the division.
    float PointSize() const {
        int width = 0;
        SDL_GetWindowSize(window.get(), &width, nullptr);
        return width > 0 ? static_cast<float>(Pixels().x) / width : 1;
    }

    bool Has(Uint32 flags) const { return SDL_GetWindowFlags(window.get()) & flags; }

    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, void (*)(void*)> context{nullptr, SDL_GL_DeleteContext};
    std::optional<Graphics> graphics;
};

Window::Window(const WindowOptions& options) : m_native(std::make_unique<Native>(options)) {}
Window::~Window() = default;

void Window::UpdateScreen() const {
    // Monitors misreport their size, and a mouse does not travel in their inches anyway: a desktop window reports no
    // density, so that a drag is measured against the window as against the screen of a hand-held device, the same
    // share of it turning the view as far whatever the window's size.
    Screen::SetSize(m_native->Pixels().x, m_native->Pixels().y);
    Screen::SetDpi(0);
}

std::vector<WindowEvent> Window::Poll() {
    // Pumping first lets SDL take in a resize before the size is read below.
    SDL_PumpEvents();
    UpdateScreen();
    std::vector<WindowEvent> events;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (IsFullScreenKey(event)) {
            // The flag for desktop full screen includes the bit tested here, so the test holds for
            // the mode that this code sets.
            const Uint32 mode = m_native->Has(SDL_WINDOW_FULLSCREEN) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
            // Repeats are swallowed without switching, or holding the keys would make the window
            // flicker between modes.
            if (!event.key.repeat) SDL_SetWindowFullscreen(m_native->window.get(), mode);
        } else if (auto translated = Translate(event, m_native->PointSize())) {
            events.push_back(std::move(*translated));
        }
    }
    return events;
}

void Window::Draw() {
    if (IsMinimised()) return;
    m_native->graphics->DrawFrame();
    if (IsOffscreen()) return m_native->graphics->Finish();
    m_native->graphics->Present();
    SDL_GL_SwapWindow(m_native->window.get());
}

// Asks SDL for the driver in use and not the options, so it also holds when a missing display
// forced it.
bool Window::IsOffscreen() const { return std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen"; }
bool Window::IsMinimised() const { return m_native->Has(SDL_WINDOW_MINIMIZED); }

}  // namespace Engine
