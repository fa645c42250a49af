#pragma once

#include "engine/core.h"

namespace Kestrune {

enum class FieldType { Bool, Int, Float, String, Object, Array, Custom };
REFLECT_ENUM(FieldType, Bool, Int, Float, String, Object, Array, Custom);

/// One property of a view model that is to be generated.
struct FieldDefinition {
    FieldType m_type = FieldType::Bool;
    std::string m_name;
    std::string m_customType;                 ///< When `m_type` is `Custom`.
    FieldType m_arrayType = FieldType::Bool;  ///< When `m_type` is `Array`.
    bool m_serializable = true;

    REFLECTED_RECORD(FieldDefinition);
};

/// A record that is to be generated with a view model.
struct CustomType {
    std::string m_customName;
    std::vector<FieldDefinition> m_fields;

    REFLECTED_RECORD(CustomType);
};

/// Describes a view-model class for a code generator. The game does not read it.
class CustomDataDefinition final : public Asset {
public:
    std::string m_className = "YourClassName";
    std::string m_baseType = "Kestrune.DataStoreObject";
    std::string m_outputAssemblyName = "CustomDataAssembly";
    bool m_enableNotifications = true;
    std::vector<CustomType> m_customTypes;
    std::vector<FieldDefinition> m_fields;

private:
    REFLECTED(CustomDataDefinition);
};

}  // namespace Kestrune
