/*
 * Queues what is fed and replays it frame by frame. Most `InputFeed` calls append a function to
 * `pending`; `BeginFrame` clears the last frame's changes, then applies queued ones up to the
 * first edge. `RawInput` reads the resulting state as it stands, while `Input` blanks the
 * pointer's actions and the keys under a cover. The cover itself skips the queue and takes effect
 * when the next frame begins.
 */
#include "engine/input/input.h"

#include <deque>
#include <functional>
#include <set>

#include "engine/base/world_local.h"
#include "engine/scene/guarded.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// What lasts for one frame only.
struct Changes {
    bool pressed = false;
    bool released = false;
    Vector2 drag;
    float pinch = 0;
    // One is enough, since a key press is an edge and ends the frame's reading.
    std::optional<Key> pressedKey;
    bool hasEdge = false;
};

struct InputState {
    std::deque<std::function<void(InputState&)>> pending;
    Changes frame;
    bool held = false;
    Vector2 position;
    int extraTouches = 0;
    std::optional<float> pressure;
    std::set<Key> heldKeys;
    bool focused = true;
    bool covered = false;
    bool coveredNextFrame = false;
    Event<bool> onFocusChanged;

    bool GameHasFocus() const { return focused && !covered; }
    // Compares the combined answer before and after, so losing the window's focus while already
    // covered raises nothing. Both fields are set before the event, so that handlers who ask
    // `HasFocus` get the new answer.
    void SetAttention(bool nowFocused, bool nowCovered) {
        const bool before = GameHasFocus();
        focused = nowFocused;
        covered = nowCovered;
        if (GameHasFocus() != before) Guarded(nullptr, [&] { onFocusChanged(!before); });
    }

    void SetHeld(bool down) {
        // A repeat is no edge: a release that follows a loss of focus uses up no frame.
        if (held == down) return;
        held = down;
        (down ? frame.pressed : frame.released) = true;
        frame.hasEdge = true;
    }
};

WorldLocal<InputState> state;

void Feed(std::function<void(InputState&)> change) { state->pending.push_back(std::move(change)); }

/// Stops after an edge, so that the pointer is seen where the edge happened.
void BeginFrame() {
    InputState& input = *state;
    input.frame = {};
    // The cover changes before any queued input is applied, so one answer holds for the whole
    // frame.
    input.SetAttention(input.focused, input.coveredNextFrame);
    // Take a press at x = 10, a move to 30 and a release, all fed at once. The first frame ends at
    // the press, at 10; the second moves to 30, gathers a drag of 20 and ends at the release.
    while (!input.pending.empty() && !input.frame.hasEdge) {
        const auto change = std::move(input.pending.front());
        input.pending.pop_front();
        change(input);
    }
}

const FrameHook readInput(FramePhase::Input, &BeginFrame);

}  // namespace

bool RawInput::PointerPressed() { return state->frame.pressed; }
bool RawInput::PointerHeld() { return state->held; }
bool RawInput::PointerReleased() { return state->frame.released; }
float RawInput::PinchDelta() { return state->frame.pinch; }
bool RawInput::KeyPressed(Key key) { return state->frame.pressedKey == key; }
bool RawInput::HasFocus() { return state->focused; }

// The state goes on changing beneath a cover and is merely hidden. A pointer still held when the
// cover lifts shows as held again, without a new press.
bool Input::PointerPressed() { return !state->covered && RawInput::PointerPressed(); }
bool Input::PointerHeld() { return !state->covered && RawInput::PointerHeld(); }
bool Input::PointerReleased() { return !state->covered && RawInput::PointerReleased(); }
Vector2 Input::PointerPosition() { return state->position; }
Vector2 Input::DragDelta() { return state->covered ? Vector2() : state->frame.drag; }
int Input::TouchCount() { return state->covered ? 0 : (state->held ? 1 : 0) + state->extraTouches; }
float Input::PinchDelta() { return state->covered ? 0 : RawInput::PinchDelta(); }
// The last reading stays in the state after a release, so it is shown only while the pointer is
// held.
std::optional<float> Input::Pressure() { return PointerHeld() ? state->pressure : std::nullopt; }
bool Input::KeyPressed(Key key) { return !state->covered && RawInput::KeyPressed(key); }
bool Input::KeyHeld(Key key) { return !state->covered && state->heldKeys.contains(key); }
bool Input::HasFocus() { return state->GameHasFocus(); }
Event<bool>& Input::OnFocusChanged() { return state->onFocusChanged; }

void InputFeed::Press(const Vector2& position) {
    // Moves before the pointer is held, so the jump to where the press lands is not a drag.
    Move(position);
    Feed([](InputState& input) { input.SetHeld(true); });
}

void InputFeed::Move(const Vector2& position) {
    Feed([position](InputState& input) {
        // With a second finger down the position still follows but no drag is gathered. Once that
        // finger lifts, dragging goes on from the present position without a jump.
        if (input.held && input.extraTouches == 0) input.frame.drag += position - input.position;
        input.position = position;
    });
}

void InputFeed::Release() {
    Feed([](InputState& input) { input.SetHeld(false); });
}

void InputFeed::SetExtraTouches(int count) {
    Feed([count](InputState& input) { input.extraTouches = count; });
}

void InputFeed::Pinch(float pixels) {
    Feed([pixels](InputState& input) { input.frame.pinch += pixels; });
}

void InputFeed::SetPressure(std::optional<float> pressure) {
    Feed([pressure](InputState& input) { input.pressure = pressure; });
}

void InputFeed::PressKey(Key key) {
    Feed([key](InputState& input) {
        // A key that is already held gives no second press, however often it is fed.
        if (!input.heldKeys.insert(key).second) return;
        input.frame.pressedKey = key;
        input.frame.hasEdge = true;
    });
}

void InputFeed::ReleaseKey(Key key) {
    // Assigning is enough, because a change runs only while the frame has no edge yet.
    Feed([key](InputState& input) { input.frame.hasEdge = input.heldKeys.erase(key) > 0; });
}

void InputFeed::SetFocus(bool focused) {
    Feed([focused](InputState& input) {
        if (input.focused == focused) return;
        if (!focused) {
            // The pointer and the keys are let go before handlers hear of the loss. Only a held
            // pointer makes this an edge; the cleared keys do not.
            input.SetHeld(false);
            input.extraTouches = 0;
            input.heldKeys.clear();
        }
        input.SetAttention(focused, input.covered);
    });
}

// Of several calls between two frames, the last one counts.
void InputFeed::SetCovered(bool covered) { state->coveredNextFrame = covered; }

}  // namespace Engine
