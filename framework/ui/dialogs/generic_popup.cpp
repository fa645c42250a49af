/*
 * Switches a popup between named groups, and registers its handlers by name. A press sends a
 * message upwards, and the proxy scene turns the ones for ok and cancel into its exits.
 */
#include "framework/ui/dialogs/generic_popup.h"

#include "engine/reflection/reflect.h"
#include "framework/core/states/state_attributes.h"

REFLECT(GenericPopup, StateBehaviour) {
    FIELD(m_groups);
    METHOD(Show);
    METHOD(Hide);
    METHOD(OnOk);
    METHOD(OnCancel);
    METHOD(OnContinue);
    METHOD(OnReplay);
}

REFLECT(DialogSceneProxy, StateSceneProxy) {
    METHOD(OnOkPressed);
    METHOD(OnCancelPressed);
    EXITS("ok", "cancel");
}

// Ends by hiding, so a popup starts on the group "None" until Show names another.
void GenericPopup::Awake() {
    if (!m_groups) m_groups = GetComponent<GameObjectGroups>();
    Hide();
}

void GenericPopup::Show(std::string_view id) {
    if (m_groups) m_groups->SetCurrentGroupName(id);
    m_hidden = false;
}

void GenericPopup::Hide() {
    if (m_groups) m_groups->SetCurrentGroupName("None");
    m_hidden = true;
}
