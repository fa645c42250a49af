// wait and expect, and their forms that read what is on screen.

#include "tools/drive/on_screen.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

std::string WhatWasFound(const Question& question) { return question.found ? "; found " + question.found() : ""; }

void WaitStep(Driver& driver, Words& words) {
    if (words.NextIsNumber()) return driver.StepSeconds(words.Seconds());
    const Question question = Condition::Read(words);
    const float limit = words.Take("within") ? words.Seconds() : Driver::DefaultTimeLimit;
    words.ExpectEnd();
    try {
        driver.WaitUntil(question.holds, "this", limit);
    } catch (const Failure& failure) {
        throw Failure("{0}{1}", failure.what(), WhatWasFound(question));
    }
}

void ExpectStep(Driver&, Words& words) {
    const Question question = Condition::Read(words);
    if (!question.holds()) throw Failure("this does not hold{0}", WhatWasFound(question));
}

Question ShowsText(Words& words) {
    return {[wanted = words.Word("a text")] {
        return std::ranges::any_of(TextsOnScreen(), [&](Text* text) { return ContainsText(Wording(*text), wanted); });
    }};
}

/// An image or a text of that object's name can be seen: active, in the window, neither clipped nor see-through.
Question ShowsGraphic(Words& words) {
    return {[wanted = words.Word("an object's name")] {
        return std::ranges::any_of(GraphicsOnScreen(),
                                   [&](Graphic* graphic) { return graphic->Alpha() > 0 && graphic->Name() == wanted; });
    }};
}

/// An image or a text of that object's name can be seen, at least that many window pixels across.
Question ShowsGraphicAcross(Words& words) {
    const std::string wanted = words.Word("an object's name");
    const float pixels = words.Number("pixels");
    const auto widths = [=] {
        std::vector<float> found;
        for (Graphic* graphic : GraphicsOnScreen()) {
            if (graphic->Alpha() > 0 && graphic->Name() == wanted)
                found.push_back(graphic->GetRect().ScreenRect().width);
        }
        return found;
    };
    return {[=] { return std::ranges::any_of(widths(), [&](float width) { return width >= pixels; }); },
            [=] {
                std::vector<std::string> shown;
                for (float width : widths()) shown.push_back(Format("{0:0} pixels", width));
                return Join(shown, ", ");
            }};
}

Question HasOverflow(Words&) {
    return {[] { return !std::ranges::all_of(TextsOnScreen(), &Text::Fits); }};
}

Question LoggedWarning(Words&) {
    return {[] { return Driver::FirstWarning().has_value(); }, [] { return Driver::FirstWarning().value_or(""); }};
}

const Step wait("wait", &WaitStep);
const Step expect("expect", &ExpectStep);
const Condition text("text", &ShowsText);
const Condition shown("shown", &ShowsGraphic);
const Condition across("across", &ShowsGraphicAcross);
const Condition overflow("overflow", &HasOverflow);
const Condition warning("warning", &LoggedWarning);

}  // namespace
}  // namespace Drive
