/*
 * Puts a tour page on the screen and takes it off again. Show opens the dialog, then the hints,
 * then the button filter, and Hide undoes them in the opposite order.
 */
#include "framework/ui/dialogs/journey_data.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/buttons/journey_element.h"
#include "framework/ui/dialogs/base_dialogs.h"

namespace {

SimpleDialogType PanelOf(JourneyData::DialogType type) {
    // Full has no panel of its own and takes the centre one. None would too, but Show tests for it
    // first.
    if (type == JourneyData::DialogType::Left) return SimpleDialogType::Left;
    return type == JourneyData::DialogType::Right ? SimpleDialogType::Right : SimpleDialogType::Center;
}

}  // namespace

REFLECT(JourneyData) {
    FIELD(m_description);
    FIELD(m_dialogType);
    FIELD(m_elementIdentifiers);
    FIELD(m_buttonIdentifiers);
    FIELD(m_character);
    FIELD(m_title);
    FIELD(m_content);
    FIELD(m_buttons);
    FIELD(m_image);
    FIELD(Expand);
}

void JourneyData::Show() const {
    if (m_dialogType != DialogType::None) {
        std::vector<std::string> buttonIds;
        for (const LocalisationId& button : m_buttons) buttonIds.push_back(button.m_textId);
        // Only the title's sheet is passed on, so sheets set on the content or the buttons have no
        // effect here.
        BaseDialogs::ShowSimple(PanelOf(m_dialogType), m_character, m_title.m_sheetId, m_title.m_textId,
                                m_content.m_textId, buttonIds);
    }
    JourneyElement::ShowHints(m_elementIdentifiers);
    ButtonHandler::PushButtonFilters(m_buttonIdentifiers);
}

void JourneyData::Hide() const {
    ButtonHandler::PopButtonFilters();
    // A page without a dialog must not close one that something else has shown.
    if (m_dialogType != DialogType::None) BaseDialogs::HideSimple();
    JourneyElement::HideHints(m_elementIdentifiers);
}
