// click, tap, drag, hold, pinch and key.

#include "engine/input/input.h"
#include "tools/drive/on_screen.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

constexpr float DefaultDragSeconds = 0.3f;

/// Which control a step means: NAME [N] or text "CAPTION" [N].
struct ControlChoice {
    explicit ControlChoice(Words& words) : byCaption(words.Take("text")), wanted(words.Word("a name or a text")) {
        if (words.NextIsNumber()) ordinal = ToInt(words.Number("a number"));
        if (ordinal && *ordinal < 1) throw Failure("controls count from 1");
    }

    /// Without a number it is the first that can be pressed, so that a dialog's button wins over one it covers.
    Selectable* Find() const {
        int seen = 0;
        for (Selectable* control : ControlsOnScreen()) {
            if (byCaption ? !Contains(Captions(*control), wanted) : control->Name() != wanted) continue;
            if ((!ordinal || ++seen == *ordinal) && CanPress(*control)) return control;
        }
        return nullptr;
    }

    bool byCaption;
    std::string wanted;
    std::optional<int> ordinal;
};

/// Presses the control and lets go on it. False if the game took no click: the control left, or was covered or locked,
/// while it was held, and the release met something else.
bool PressAndRelease(Driver& driver, const Ref<Selectable>& control) {
    InputFeed::Press(CenterOf(*control));
    driver.StepFrame();
    // It may be sliding in.
    const bool stays = control && CanPress(*control);
    if (control) InputFeed::Move(CenterOf(*control));
    InputFeed::Release();
    driver.StepFrame();
    return stays;
}

/// A control that leaves while it is held, as a dialog's button does when its panel finishes fading out, is clicked
/// again once it is back, so that a click reported is a click taken.
void Click(Driver& driver, Words& words) {
    constexpr int Attempts = 5;
    const ControlChoice choice(words);
    words.ExpectEnd();
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        Ref<Selectable> control;
        driver.WaitUntil([&] { return (control = choice.Find()) != nullptr; },
                         Format("\"{0}\" to be on screen, uncovered and enabled", choice.wanted));
        if (PressAndRelease(driver, control)) return;
    }
    throw Failure("\"{0}\" left the pointer each of the {1} times it was pressed", choice.wanted, Attempts);
}

void Drag(Driver& driver, Words& words) {
    const Vector2 from = words.ScreenPoint();
    const Vector2 to = words.ScreenPoint();
    driver.Drag(from, to, words.AtEnd() ? DefaultDragSeconds : words.Seconds());
}

void Hold(Driver& driver, Words& words) {
    const Vector2 point = words.ScreenPoint();
    driver.Drag(point, point, words.Seconds());
}

void Pinch(Driver& driver, Words& words) {
    InputFeed::Move(words.ScreenPoint());
    InputFeed::Pinch(words.Number("pixels"));
    driver.StepFrame();
}

void PressKey(Driver& driver, Words& words) {
    if (words.Take("back")) return driver.PressKey(Key::Escape);
    // The letters that developer scenes listen to.
    for (const auto& [word, key] : {std::pair{"b", Key::B}, {"d", Key::D}, {"k", Key::K}}) {
        if (words.Take(word)) return driver.PressKey(key);
    }
    throw Failure("the keys are \"back\", \"b\", \"d\" and \"k\"");
}

Question CanBePressed(Words& words) {
    return {[choice = ControlChoice(words)] { return choice.Find() != nullptr; }};
}

const Step click("click", &Click);
const Step tap("tap", [](Driver& driver, Words& words) { driver.Tap(words.ScreenPoint()); });
const Step drag("drag", &Drag);
const Step hold("hold", &Hold);
const Step pinch("pinch", &Pinch);
const Step key("key", &PressKey);
const Condition button("button", &CanBePressed);

}  // namespace
}  // namespace Drive
