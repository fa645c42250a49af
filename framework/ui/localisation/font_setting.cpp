/*
 * Registers the fields of a font preset for content to fill in.
 */
#include "framework/ui/localisation/font_setting.h"

#include "engine/reflection/reflect.h"

REFLECT(FontSetting) {
    FIELD(m_name);
    FIELD(m_size);
    FIELD(m_font);
    FIELD(m_material);
    FIELD(m_style);
}
