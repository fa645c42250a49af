/*
 * Answers questions about a `Value` by testing which alternative its variant holds, and turns it
 * into an argument for formatting.
 */
#include "engine/reflection/value.h"

#include "engine/base/date_time.h"
#include "engine/base/type_name.h"
#include "engine/reflection/type.h"

namespace Engine {

// An `ObjectValue` whose object is gone counts as none, although the variant itself is not empty.
bool Value::IsNone() const {
    const auto* held = std::get_if<ObjectValue>(&m_data);
    return held ? !held->object : std::holds_alternative<std::monostate>(m_data);
}

std::optional<std::int64_t> Value::EnumNumber() const {
    const auto* held = std::get_if<EnumValue>(&m_data);
    return held ? std::optional(held->number) : std::nullopt;
}

FormatArgument Value::ToFormatArgument() const {
    if (const auto* value = If<bool>()) return *value;
    if (const auto* value = If<int>()) return *value;
    // This type, like `double`, `DateTime` and `TimeSpan`, is not stored inline, so `If` looks for
    // it inside the `std::any`.
    if (const auto* value = If<std::int64_t>()) return *value;
    if (const auto* value = If<float>()) return *value;
    if (const auto* value = If<double>()) return *value;
    if (const auto* value = If<std::string>()) return *value;
    if (const auto* value = If<Vector2>()) return *value;
    if (const auto* value = If<Vector3>()) return *value;
    if (const auto* value = If<Color>()) return '#' + value->ToHex();
    if (const auto* value = If<DateTime>()) return *value;
    if (const auto* value = If<TimeSpan>()) return *value;
    if (const auto* object = If<Object>()) return object->GetType().Name();
    if (const auto* held = std::get_if<EnumValue>(&m_data)) {
        // Without a table of names the number stands in: 3 gives "3".
        return held->table ? held->table->NameOf(held->number) : std::to_string(held->number);
    }
    // What is left in the `std::any` shows only the name of its type.
    if (const auto* other = std::get_if<std::any>(&m_data)) return TypeName(other->type());
    return "";
}

}  // namespace Engine
