/*
 * Works out what a player can see and press from what the canvases hold at the moment of the call.
 * GraphicsOnScreen applies the visibility rule, and texts and controls are picked from its list,
 * so they share that rule and its order from back to front. Both lists also feed sections of the
 * printed report.
 */
#include "tools/drive/on_screen.h"

#include <cctype>

#include "engine/device/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_events.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

std::vector<std::string> DescribeControls() {
    std::vector<std::string> lines;
    for (const Selectable* control : ControlsOnScreen()) {
        // A fraction of the window, the form in which scripts give points: 400 150 in a window of
        // 800 by 600 prints as 0.50 0.25.
        const Vector2 at = CenterOf(*control) / Screen::Size();
        // Disabled is tested first, since CanPress is false for such a control too.
        const char* state = !control->IsInteractable() ? " (disabled)" : !CanPress(*control) ? " (covered)" : "";
        lines.push_back(Format("{0} \"{1}\" at {2:0.00} {3:0.00}{4}", control->Name(), Join(Captions(*control), " | "),
                               at.x, at.y, state));
    }
    return lines;
}

std::vector<std::string> DescribeTexts() {
    std::vector<std::string> lines;
    for (const Text* text : TextsOnScreen()) {
        lines.push_back(Format("\"{0}\"{1}", Wording(*text), text->Fits() ? "" : " (overflows)"));
    }
    return lines;
}

const ShowSection controls(100, "controls", &DescribeControls);
const ShowSection texts(110, "texts", &DescribeTexts);

}  // namespace

std::vector<Graphic*> GraphicsOnScreen() {
    const Rect screen = Rect::FromMinMax({}, Screen::Size());
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : Canvas::BackToFront()) {
        for (const ShownGraphic& shown : canvas->Graphics()) {
            const RectTransform& rect = shown.graphic->GetRect();
            // The clip is compared in canvas space, so the local centre is carried there first;
            // the window test uses screen space.
            const Vector2 inCanvas = MultiplyPoint(shown.toCanvas, {rect.LocalRect().Center(), 0});
            const bool clipped = shown.clip && !shown.clip->Contains(inCanvas);
            if (shown.alpha > 0 && !clipped && screen.Contains(rect.ScreenRect().Center())) {
                graphics.push_back(shown.graphic);
            }
        }
    }
    return graphics;
}

std::vector<Text*> TextsOnScreen() {
    std::vector<Text*> found;
    for (Graphic* graphic : GraphicsOnScreen()) {
        Text* text = Cast<Text>(graphic);
        if (text && text->Alpha() > 0 && !text->GetText().empty()) found.push_back(text);
    }
    return found;
}

std::vector<Selectable*> ControlsOnScreen() {
    std::vector<Selectable*> found;
    for (const Graphic* graphic : GraphicsOnScreen()) {
        // Several graphics can lead to the same control, so it is kept once, at the place of its
        // backmost visible graphic.
        Selectable* control = graphic->GetComponentInParent<Selectable>();
        if (control && !Contains(found, control)) found.push_back(control);
    }
    return found;
}

std::optional<std::string> UntranslatedMark(std::string_view wording) {
    // In "##id_title## now" the marks are found at 0 and 10, so 12 characters are taken. Without a
    // closing mark, the rest of the wording is.
    if (const std::size_t first = wording.find("##"); first != wording.npos) {
        const std::size_t last = wording.find("##", first + 2);
        return std::string(wording.substr(first, last == wording.npos ? wording.npos : last + 2 - first));
    }
    if (ContainsText(wording, "invalid localisation")) return "invalid localisation";
    const auto isWordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::string_view word : Split(wording, " ")) {
        // Quotes and punctuation round an id are not part of it.
        while (!word.empty() && !isWordCharacter(word.front())) word.remove_prefix(1);
        while (!word.empty() && !isWordCharacter(word.back())) word.remove_suffix(1);
        const std::size_t mark = word.find(';');
        // The bounds are tested before the neighbours are read. "id_title;Journey" passes; "wait;
        // then" does not, as trimming has already taken the semicolon off "wait".
        const bool sheetAddress = mark != word.npos && mark > 0 && mark + 1 < word.size() &&
                                  isWordCharacter(word[mark - 1]) && isWordCharacter(word[mark + 1]);
        if ((word.starts_with("id_") && word.size() > 3) || sheetAddress) return std::string(word);
    }
    return std::nullopt;
}

std::string Wording(const Text& text) { return ReplaceAll(text.PlainText(), "\n", " "); }

std::vector<std::string> Captions(const Selectable& control) {
    std::vector<std::string> captions;
    for (const Text* text : control.GetComponentsInChildren<Text>()) {
        // The texts of a control nested inside this one belong to the nested control.
        if (text->GetComponentInParent<Selectable>() == &control) captions.push_back(Wording(*text));
    }
    return captions;
}

Vector2 CenterOf(const Selectable& control) { return control.GetRect().ScreenRect().Center(); }

bool CanPress(const Selectable& control) {
    const Vector2 center = CenterOf(control);
    // The hit test must give back this very control; anything else there would take the press
    // instead.
    return control.IsInteractable() && Rect::FromMinMax({}, Screen::Size()).Contains(center) &&
           UiEvents::ControlAt(center) == &control;
}

}  // namespace Drive
