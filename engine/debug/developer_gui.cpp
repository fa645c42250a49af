/*
 * Runs a Dear ImGui context inside the engine's frame. The first control called makes the context
 * and its font; after that an input hook begins an ImGui frame, controls go into one window that
 * the first of them opens, and a draw hook closes the window and renders. The flags in `Gui`
 * record how far the frame has come, and the renderer is given draw data only when `drawn` is set.
 */
#include "engine/debug/developer_gui.h"

#include <memory>
#include <string>

#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/debug/private/developer_gui_frame.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

// Not world-local, so a new world's font gets a number that earlier ones did not have. Counting
// starts at 1, which leaves 0 for "no font".
int fontVersion = 0;

// Made by the first control that a world calls, so that a game that calls none never has one.
struct Gui {
    Gui() : context(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.KeyMap[ImGuiKey_Escape] = static_cast<int>(Key::Escape);
        unsigned char* pixels = nullptr;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &font.width, &font.height);
        // The atlas owns these pixels; they go with the context.
        font.pixels = pixels;
        font.version = ++fontVersion;
    }
    ~Gui() { ImGui::DestroyContext(context); }
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    ImGuiContext* context;
    DeveloperGuiFont font;
    bool inFrame = false;
    bool windowOpen = false;
    bool drawn = false;
    int controls = 0;
};

WorldLocal<std::unique_ptr<Gui>> gui;

// Looks without making, so that the hooks and the renderer do not create a context for a game that
// uses no controls.
Gui* Existing() {
    std::unique_ptr<Gui>* made = gui.IfMade();
    return made ? made->get() : nullptr;
}

void EndFrame(Gui& state) {
    if (state.windowOpen) ImGui::End();
    state.drawn = state.windowOpen;
    state.windowOpen = false;
    state.inFrame = false;
}

void BeginFrame(Gui& state) {
    // A frame still open here never reached the draw hook. ImGui requires it to be ended, window
    // first, before NewFrame.
    if (state.inFrame) {
        EndFrame(state);
        ImGui::EndFrame();
    }
    ImGuiIO& io = ImGui::GetIO();
    const float height = static_cast<float>(Screen::Height());
    io.DisplaySize = {static_cast<float>(Screen::Width()), height};
    // ImGui needs a step above zero, so a frame in which no time passed counts as 0.0001 seconds.
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
    // Ours run from the bottom left, its own from the top left.
    const Vector2 pointer = Input::PointerPosition();
    io.MousePos = {pointer.x, height - pointer.y};
    io.MouseDown[0] = Input::PointerHeld();
    for (Key key : {Key::Escape, Key::Backquote}) io.KeysDown[static_cast<int>(key)] = Input::KeyHeld(key);

    ImGui::NewFrame();
    state.inFrame = true;
    state.drawn = false;
    state.controls = 0;
}

Gui& InFrame() {
    std::unique_ptr<Gui>& state = *gui;
    if (!state) state = std::make_unique<Gui>();
    if (!state->inFrame) BeginFrame(*state);
    if (!state->windowOpen) {
        // One window over the whole screen, which shows nothing but the controls placed on it.
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("##developer", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                         ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse);
        state->windowOpen = true;
    }
    return *state;
}

const FrameHook beginFrame(
    FramePhase::Input,
    [] {
        if (Gui* state = Existing()) BeginFrame(*state);
    },
    1);

const FrameHook endFrame(FramePhase::Draw, [] {
    Gui* state = Existing();
    if (!state || !state->inFrame) return;
    EndFrame(*state);
    // Render completes the draw data, so the window must have been ended before it.
    ImGui::Render();
});

}  // namespace

const ImDrawData* DeveloperGuiDrawing() {
    const Gui* state = Existing();
    return state && state->drawn ? ImGui::GetDrawData() : nullptr;
}

DeveloperGuiFont DeveloperGuiFontPixels() {
    const Gui* state = Existing();
    return state ? state->font : DeveloperGuiFont{};
}

namespace DeveloperGui {

bool Button(const Rect& rect, std::string_view label) {
    Gui& state = InFrame();
    ImGui::SetCursorScreenPos({rect.x, rect.y});
    // The control's place in the frame becomes part of its ID, which keeps two buttons with the
    // same label apart. In turn, a press is lost if the number of controls called before this one
    // changes before the release.
    ImGui::PushID(state.controls++);
    // The copy supplies the terminating null that a string_view may lack.
    const bool clicked = ImGui::Button(std::string(label).c_str(), {rect.width, rect.height});
    ImGui::PopID();
    return clicked;
}

}  // namespace DeveloperGui
}  // namespace Engine
