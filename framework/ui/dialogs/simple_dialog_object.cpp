/*
 * Registers the fields of a message dialog's record, and refills its texts in place for dialogs
 * made from code.
 */
#include "framework/ui/dialogs/simple_dialog_object.h"

#include "engine/reflection/reflect.h"

REFLECT(SimpleDialogObject, Asset) {
    FIELD(DialogType);
    FIELD(title);
    FIELD(content);
    FIELD(buttons);
    FIELD(character);
    FIELD(background);
    FIELD(allowBack);
    FIELD(image);
    FIELD(raw_image);
    FIELD(item);
    FIELD(primaryReward);
    FIELD(seconaryReward);
}

// Leaves the fields that it does not take, such as background and allowBack, as they were.
void SimpleDialogObject::SetData(SimpleDialogType dialogType, Characters speaker, const std::string& sheet,
                                 const std::string& titleId, const std::string& contentId,
                                 const std::vector<std::string>& buttonIds) {
    DialogType = dialogType;
    character = speaker;
    title.m_sheetId = content.m_sheetId = sheet;
    title.m_textId = titleId;
    content.m_textId = contentId;
    // The record is reused: without this, one button after a message with two would make three.
    buttons.clear();
    for (const std::string& id : buttonIds) buttons.emplace_back(sheet, id);
}
