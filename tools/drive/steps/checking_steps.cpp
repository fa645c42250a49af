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

/// The window pixels that a graphic covers: for a text, only its words.
Rect Covered(Graphic& graphic) {
    const Text* text = Cast<Text>(&graphic);
    return text ? graphic.GetRect().ScreenRect(text->WordsRect()) : graphic.GetRect().ScreenRect();
}

/// How far apart two rectangles stand, side by side or one above the other; less than 0 where they overlap.
float Distance(const Rect& a, const Rect& b) {
    const Vector2 gap = glm::max(b.Min() - a.Max(), a.Min() - b.Max());
    return std::max(gap.x, gap.y);
}

/// Holds while there is something to measure and each measure, in window pixels, is at least `pixels`; it tells every
/// measure, as "12 pixels apart".
Question EachAtLeast(std::function<std::vector<float>()> measure, float pixels, std::string_view how) {
    return {[=] {
                const std::vector<float> found = measure();
                return !found.empty() && std::ranges::all_of(found, [&](float each) { return each >= pixels; });
            },
            [=, how = std::string(how)] {
                std::vector<std::string> shown;
                for (float each : measure()) shown.push_back(Format("{0:0} pixels {1}", each, how));
                return Join(shown, ", ");
            }};
}

/// The images or the words of the texts of two objects' names can be seen, and each of the one stands at least that
/// many window pixels from each of the other, which is what a player takes for room between them.
Question ShowsApart(Words& words) {
    const std::string first = words.Word("an object's name"), second = words.Word("another object's name");
    const float pixels = words.Number("pixels");
    const auto distances = [=] {
        std::vector<Rect> firsts, seconds;
        for (Graphic* graphic : GraphicsOnScreen()) {
            if (graphic->Alpha() <= 0) continue;
            if (graphic->Name() == first) firsts.push_back(Covered(*graphic));
            if (graphic->Name() == second) seconds.push_back(Covered(*graphic));
        }
        std::vector<float> found;
        for (const Rect& a : firsts) {
            for (const Rect& b : seconds) found.push_back(Distance(a, b));
        }
        return found;
    };
    return EachAtLeast(distances, pixels, "apart");
}

/// The images or the words of the texts of an object's name can be seen, and each stands at least that many window
/// pixels inside the rectangle of the nearest object above it of the other name, such as a price on its card.
Question ShowsInside(Words& words) {
    const std::string inner = words.Word("an object's name"), outer = words.Word("the name of an object above it");
    const float pixels = words.Number("pixels");
    const auto margins = [=] {
        std::vector<float> found;
        for (Graphic* graphic : GraphicsOnScreen()) {
            if (graphic->Alpha() <= 0 || graphic->Name() != inner) continue;
            const Transform* above = graphic->GetTransform().Parent();
            while (above && above->GetGameObject().Name() != outer) above = above->Parent();
            const RectTransform* frame = above ? above->GetComponent<RectTransform>() : nullptr;
            if (!frame) continue;
            const Rect box = frame->ScreenRect(), covered = Covered(*graphic);
            const Vector2 least = glm::min(covered.Min() - box.Min(), box.Max() - covered.Max());
            found.push_back(std::min(least.x, least.y));
        }
        return found;
    };
    return EachAtLeast(margins, pixels, "inside");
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
const Condition apart("apart", &ShowsApart);
const Condition inside("inside", &ShowsInside);
const Condition overflow("overflow", &HasOverflow);
const Condition warning("warning", &LoggedWarning);

}  // namespace
}  // namespace Drive
