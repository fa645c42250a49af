#pragma once

#include "engine/render/sprite.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/dialogs/characters.h"
#include "framework/ui/localisation/localisation_id.h"

/// One page of a guided tour: a dialog box, the elements that it points at, and the buttons that work meanwhile.
struct JourneyData {
    enum class DialogType { None, Full, Left, Right };

    /// Each `Show` pushes a button filter, which its `Hide` pops.
    void Show() const;
    void Hide() const;

    DialogType m_dialogType = DialogType::None;
    IdentifierList m_elementIdentifiers;
    IdentifierList m_buttonIdentifiers;
    Characters m_character = Characters::HarbourMaster;
    LocalisationId m_title;  ///< Its sheet serves every text of the page.
    LocalisationId m_content;
    std::vector<LocalisationId> m_buttons;

    // For authors only.
    std::string m_description;
    Ref<Sprite> m_image;
    bool Expand = false;

    REFLECTED_RECORD(JourneyData);
};
REFLECT_ENUM(JourneyData::DialogType, None, Full, Left, Right);
