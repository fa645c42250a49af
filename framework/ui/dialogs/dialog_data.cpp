/*
 * Registers with reflection the fields of a spoken line and of the asset that holds such lines,
 * and a marker component that has no fields.
 */
#include "framework/ui/dialogs/dialog_data.h"

#include "engine/reflection/reflect.h"

REFLECT(DialogData) {
    FIELD(m_dialogType);
    FIELD(m_delay);
    FIELD(m_tapType);
    FIELD(m_character);
    FIELD(m_showTitle);
    FIELD(m_title);
    FIELD(m_localisation);
    FIELD(m_flags);
    FIELD(m_trajectoryTo);
    FIELD(m_freezeGame);
    FIELD(m_hints);
    FIELD(m_timeOutDuration);
}

REFLECT(DialogObject, Asset) {
    FIELD(m_dialogData);
    FIELD(m_keepVisibileOnExit);
    FIELD(m_exitFlags);
}

REFLECT(Dialog, Component) {}
