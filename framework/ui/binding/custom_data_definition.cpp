/*
 * Registers the fields of three nested descriptions with reflection: a definition holds custom
 * types and fields, and each custom type holds a list of fields in turn.
 */
#include "framework/ui/binding/custom_data_definition.h"

#include "engine/reflection/reflect.h"

namespace Kestrune {

REFLECT(FieldDefinition) {
    FIELD(m_type);
    FIELD(m_name);
    FIELD(m_customType);
    FIELD(m_arrayType);
    FIELD(m_serializable);
}

REFLECT(CustomType) {
    FIELD(m_customName);
    FIELD(m_fields);
}

REFLECT(CustomDataDefinition, Asset) {
    FIELD(m_className);
    FIELD(m_baseType);
    FIELD(m_outputAssemblyName);
    FIELD(m_enableNotifications);
    FIELD(m_customTypes);
    FIELD(m_fields);
}

}  // namespace Kestrune
