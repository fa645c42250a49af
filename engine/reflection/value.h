#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/base/color.h"
#include "engine/base/format.h"
#include "engine/reflection/object.h"

namespace Engine {

namespace Detail {
/// What `T*`, `Ref<T>` and `std::shared_ptr<T>` point to; `void` for anything else.
template <class>
struct PointeeOf : std::type_identity<void> {};
template <class T>
struct PointeeOf<T*> : std::remove_cv<T> {};
template <class T>
struct PointeeOf<Ref<T>> : std::remove_cv<T> {};
template <class T>
struct PointeeOf<std::shared_ptr<T>> : std::remove_cv<T> {};

template <class T>
concept ObjectPointer = std::is_polymorphic_v<typename PointeeOf<T>::type>;
template <class T>
concept SharedPointer = std::is_same_v<T, std::shared_ptr<typename T::element_type>>;
template <class T>
concept Optional = std::is_same_v<T, std::optional<typename T::value_type>>;
template <class T, class... Ts>
concept OneOf = (std::is_same_v<T, Ts> || ...);
}  // namespace Detail

/// A value whose type is known only at run time: the argument of a message, a property read by name, a point on an
/// animation track. A none pointer, a destroyed object and an empty optional all make a value that `IsNone`.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(const char* text) : m_data(std::string(text)) {}
    Value(std::string_view text) : m_data(std::string(text)) {}

    template <class T>
    Value(const T& value) {
        if constexpr (Inline<T>) {
            m_data = value;
        } else if constexpr (std::is_enum_v<T>) {
            m_data = EnumValue{static_cast<std::int64_t>(value), &typeid(T), TableOf<T>()};
        } else if constexpr (Detail::Optional<T>) {
            if (value) *this = Value(*value);
        } else if constexpr (Detail::ObjectPointer<T> && Detail::SharedPointer<T>) {
            Object* object = AsObject(value.get());
            if (object) m_data = ObjectValue{object, std::shared_ptr<Object>(value, object)};
        } else if constexpr (Detail::ObjectPointer<T>) {
            if (value) m_data = ObjectValue{AsObject(&*value), nullptr};
        } else if constexpr (std::is_base_of_v<Object, T>) {
            m_data = ObjectValue{AsObject(&value), nullptr};
        } else {
            m_data = std::any(value);
        }
    }

    bool IsNone() const;
    bool IsEnum() const { return std::holds_alternative<EnumValue>(m_data); }
    /// The number of whichever enumeration it holds.
    std::optional<std::int64_t> EnumNumber() const;

    /// The value if it is exactly a `T`, else none: `if (const float* fill = value.If<float>())`. For an `Object` class
    /// or a role, the object if it is one of those.
    template <class T>
    auto* If() const {
        if constexpr (Inline<T>) {
            return std::get_if<T>(&m_data);
        } else if constexpr (std::is_polymorphic_v<T>) {
            const auto* held = std::get_if<ObjectValue>(&m_data);
            return held ? Cast<T>(held->object) : nullptr;
        } else {
            static_assert(!std::is_enum_v<T>, "use To<T>() for an enumeration");
            return std::any_cast<T>(std::get_if<std::any>(&m_data));
        }
    }

    /// The value as a parameter of type `T` would take it: an int serves as a float, and none as any pointer.
    template <class T>
    std::optional<T> To() const {
        if constexpr (std::is_same_v<T, Value>) {
            return *this;
        } else if constexpr (std::is_enum_v<T>) {
            const auto* held = std::get_if<EnumValue>(&m_data);
            if (held && *held->type == typeid(T)) return static_cast<T>(held->number);
        } else if constexpr (Detail::Optional<T>) {
            if (IsNone()) return std::make_optional(T());
            if (auto inner = To<typename T::value_type>()) return std::make_optional(T(inner));
        } else if constexpr (Detail::ObjectPointer<T>) {
            if (IsNone()) return T();
            auto* object = If<typename Detail::PointeeOf<T>::type>();
            if constexpr (Detail::SharedPointer<T>) {
                if (const auto owner = object ? std::get<ObjectValue>(m_data).owner : nullptr) return T(owner, object);
            } else if (object) {
                return T(object);
            }
        } else if constexpr (std::is_same_v<T, std::string_view>) {
            if (const auto* text = If<std::string>()) return *text;
        } else {
            if (const auto* exact = If<T>()) return *exact;
            if constexpr (std::is_floating_point_v<T>) {
                if (const int* whole = If<int>()) return static_cast<T>(*whole);
            }
        }
        return std::nullopt;
    }

    /// Numbers stay numbers, so that a pattern can shape them; an enumeration gives its member's name, an object the
    /// name of its class, and none gives "".
    FormatArgument ToFormatArgument() const;
    std::string ToString() const { return ToFormatArgument().Shaped(); }

private:
    struct EnumValue {
        std::int64_t number;
        const std::type_info* type;
        const EnumTable* table;
    };
    struct ObjectValue {
        Ref<Object> object;
        std::shared_ptr<Object> owner;  ///< Keeps a shared object alive; none for one that the engine owns.
    };

    template <class T>
    static constexpr bool Inline =
        Detail::OneOf<T, bool, int, float, std::string, Vector2, Vector3, Vector4, Quaternion, Color>;

    template <class T>
    static Object* AsObject(const T* object) {
        return const_cast<Object*>(dynamic_cast<const Object*>(object));
    }
    template <class E>
    static const EnumTable* TableOf() {
        if constexpr (NamedEnum<E>) return &DescribeEnum(E{});
        return nullptr;
    }

    std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Vector4, Quaternion, Color, EnumValue,
                 ObjectValue, std::any>
        m_data;
};

}  // namespace Engine
