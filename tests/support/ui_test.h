#pragma once

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "tests/support/world_test.h"

/// A test with the game's fonts and pictures, an overlay canvas, and a pointer. Positions are window pixels.
class UiTest : public WorldTest {
protected:
    UiTest() { MountGameContent(); }

    /// Makes a canvas whose children are the given YAML list, and steps once.
    Canvas& SpawnCanvas(std::string_view children) {
        m_canvas = &Spawn<Canvas>("components: [Canvas]\nchildren:" + std::string(children));
        Step();
        return *m_canvas;
    }
    /// By its path from the canvas.
    template <class T = RectTransform>
    T& At(std::string_view path) const {
        return Require(Require(m_canvas->GetTransform().Find(path)).GetComponent<T>());
    }

    void Click(const Vector2& point) { Drag(point, point, 1); }
    void Drag(const Vector2& from, const Vector2& to, int frames = 10) {
        InputFeed::Press(from);
        Step();
        for (int frame = 1; frame <= frames; ++frame) {
            InputFeed::Move(Lerp(from, to, static_cast<float>(frame) / frames));
            Step();
        }
        InputFeed::Release();
        Step();
    }

private:
    Ref<Canvas> m_canvas;
};

/// Matches a `Rect` to a hundredth of a unit.
MATCHER_P4(IsRect, x, y, width, height, "") {
    *result_listener << ToText(arg.Min()) << " of size " << ToText(arg.Size());
    return Distance(arg.Min(), Vector2(x, y)) < 0.01f && Distance(arg.Size(), Vector2(width, height)) < 0.01f;
}
