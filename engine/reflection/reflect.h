#pragma once

#include <tuple>

#include "engine/reflection/codecs.h"

/// Describes a class that has `REFLECTED` in its header, one line per member. This one description serves content,
/// copies of templates, JSON, messages, event lists, animation tracks and bindings, and makes the class known by name.
///
///     REFLECT(Crate, Component) {
///         FIELD(m_drift);
///         METHOD(OnHitByProjectile);
///     }
///
/// A record without a base is `REFLECT(Price) { ... }`. It goes in the source file, in the class's own namespace.
#define REFLECT(Class, ...)                                                                  \
    const ::Engine::Type& Class::StaticType() {                                              \
        static const ::Engine::Type type =                                                   \
            ::Engine::TypeAccess::Build<Class, ::Engine::Detail::BaseOrVoid<__VA_ARGS__>>(); \
        return type;                                                                         \
    }                                                                                        \
    const bool Class::s_registered = ::Engine::TypeAccess::Register(&Class::StaticType);     \
    void Class::DescribeType([[maybe_unused]] ::Engine::TypeBuilder<Class>& type)

/// Both halves at once, inside a class template that derives from `Object`. It cannot be found by name.
#define REFLECTED_TEMPLATE(Class, Base)                                                \
    friend struct ::Engine::TypeAccess;                                                \
    using Described = Class;                                                           \
    const ::Engine::Type& DynamicType() const override { return StaticType(); }        \
    static const ::Engine::Type& StaticType() {                                        \
        static const ::Engine::Type type = ::Engine::TypeAccess::Build<Class, Base>(); \
        return type;                                                                   \
    }                                                                                  \
    static void DescribeType([[maybe_unused]] ::Engine::TypeBuilder<Class>& type)

/// A stored member, under its own name or under another. Members that only matter at run time are left out. What
/// content may give it beyond its type follows, and the check holds content to it:
///
///     FIELD(m_units).Range(0, 1000);       // every number in it, also in a vector or a list
///     FIELD(Scenes).Required();            // a text or a list that must be given and not be empty
///     FIELD(m_name).Is(Kestrune::TextId()); // a text that names a text of a sheet, or some other kind of thing
#define FIELD(member) FIELD_AS(member, #member)
#define FIELD_AS(member, name) type.template AddField<&Described::member>(name)

/// `Name()`, and `SetName(value)` if there is one. With `Name(int)` and `SetName(int, value)` it is indexed.
#define PROPERTY(Name) PROPERTY_AS(Name, #Name)
#define PROPERTY_AS(Name, name)                  \
    type.template AddProperty<&Described::Name>( \
        name, [](auto& self, auto&&... value) -> decltype(self.Set##Name(value...)) { self.Set##Name(value...); })

/// A method that can be called by name. It takes at most one argument, and must not be overloaded.
#define METHOD(Name) METHOD_AS(Name, #Name)
#define METHOD_AS(Name, name) type.template AddMethod<&Described::Name>(name)

/// Gives the class a form of its own in content: `void Name(Reader&, const Node&)` reads it in place of the fields.
#define READER(Name) type.template SetReader<&Described::Name>()

/// Components of a lower order update first. The default is 0.
#define UPDATE_ORDER(order) type.SetUpdateOrder(order)

/// Attaches any value to the class, for `Type::Attribute` to find by its type.
#define ATTRIBUTE(...) type.AddAttribute(__VA_ARGS__)

namespace Engine {

class Routine;

namespace Detail {

template <class... Base>
using BaseOrVoid = std::tuple_element_t<0, std::tuple<Base..., void>>;

template <class Pointer>
struct Signature;
template <class R, class C, class... P>
struct Signature<R (C::*)(P...)> {
    using Result = R;
    using Parameter = std::remove_cvref_t<BaseOrVoid<P...>>;
    static constexpr std::size_t Count = sizeof...(P);
};
template <class R, class C, class... P>
struct Signature<R (C::*)(P...) const> : Signature<R (C::*)(P...)> {};

template <class T>
const Type& DeclaredType() {
    if constexpr (Optional<T>) {
        return DeclaredType<typename T::value_type>();
    } else if constexpr (ObjectPointer<T>) {
        return TypeOf<typename PointeeOf<T>::type>();
    } else {
        return TypeOf<T>();
    }
}

/// Calls `use` with the value as a `T`; false when it is not one.
template <class T, class Use>
bool Unpack(const Value& value, Use use) {
    if constexpr (std::is_polymorphic_v<T>) {
        T* object = value.If<T>();
        if (object) use(*object);
        return object;
    } else {
        std::optional<T> converted = value.To<T>();
        if (converted) use(*converted);
        return converted.has_value();
    }
}

}  // namespace Detail

/// The rules of the field that `FIELD` just added.
template <class Stored>
class FieldDeclaration {
public:
    explicit FieldDeclaration(FieldRule& rule) : m_rule(rule) {}

    FieldDeclaration& Range(double least, double most) {
        m_rule.least = least;
        m_rule.most = most;
        return *this;
    }
    FieldDeclaration& Required() {
        static_assert(
            requires(const Stored& value) { value.empty(); }, "only a text or a list can be empty");
        m_rule.empty = [](const void* value) { return static_cast<const Stored*>(value)->empty(); };
        return *this;
    }
    FieldDeclaration& Is(TextKind kind) {
        static_assert(std::is_same_v<Stored, std::string> || std::is_same_v<Stored, std::vector<std::string>>,
                      "a kind of text is for a text or a list of them");
        m_rule.kind = kind;
        return *this;
    }

private:
    FieldRule& m_rule;
};

/// Collects the lines of one `REFLECT` block.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(Type& type) : m_type(type) {
        if constexpr (std::is_base_of_v<Object, T>) {
            type.m_throwPointer = [] { throw static_cast<T*>(nullptr); };
            if constexpr (std::is_default_constructible_v<T>) {
                type.m_create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
            }
        }
    }

    template <auto Member>
    auto AddField(std::string_view name) {
        using Stored = std::remove_reference_t<decltype(std::declval<T&>().*Member)>;
        m_type.m_fields.push_back(
            {name, &CodecOf<Stored>, [](void* instance) -> void* { return &(Self(instance).*Member); }, {}});
        return FieldDeclaration<Stored>(m_type.m_fields.back().rule);
    }

    template <auto Getter, class Setter>
    void AddProperty(std::string_view name, Setter) {
        using Signature = Detail::Signature<decltype(Getter)>;
        using Held = std::remove_cvref_t<typename Signature::Result>;
        Property property{name, &Detail::DeclaredType<Held>, nullptr, nullptr, Signature::Count == 1};
        if constexpr (Signature::Count == 1) {
            property.get = [](Object& object, int index) { return Value((Self(&object).*Getter)(index)); };
            if constexpr (std::is_invocable_v<Setter, T&, int, Held&>) {
                property.set = [](Object& object, const Value& value, int index) {
                    return Detail::Unpack<Held>(value, [&](Held& held) { Setter()(Self(&object), index, held); });
                };
            }
        } else {
            property.get = [](Object& object, int) { return Value((Self(&object).*Getter)()); };
            if constexpr (std::is_invocable_v<Setter, T&, Held&>) {
                property.set = [](Object& object, const Value& value, int) {
                    return Detail::Unpack<Held>(value, [&](Held& held) { Setter()(Self(&object), held); });
                };
            }
        }
        m_type.Add(property);
    }

    template <auto Function>
    void AddMethod(std::string_view name) {
        using Signature = Detail::Signature<decltype(Function)>;
        using Parameter = typename Signature::Parameter;
        static_assert(Signature::Count <= 1, "a method called by name takes at most one argument");
        static_assert(!std::is_same_v<typename Signature::Result, Routine>,
                      "describe a method that starts the routine");
        m_type.Add(Method{name, &ArgumentCodec<Parameter>, [](Object& object, [[maybe_unused]] const Value& argument) {
                              if constexpr (Signature::Count == 0) {
                                  (Self(&object).*Function)();
                                  return true;
                              } else {
                                  return Detail::Unpack<Parameter>(
                                      argument, [&](Parameter& value) { (Self(&object).*Function)(value); });
                              }
                          }});
    }

    template <auto Function>
    void SetReader() {
        m_type.m_read = [](void* instance, Reader& reader, const Node& node) {
            (Self(instance).*Function)(reader, node);
        };
    }

    void SetUpdateOrder(int order) { m_type.m_updateOrder = order; }
    void AddAttribute(std::any attribute) { m_type.m_attributes.push_back(std::move(attribute)); }
    /// The description so far, with what it inherits.
    const Type& SoFar() const { return m_type; }

private:
    static T& Self(void* instance) {
        using Given = std::conditional_t<std::is_base_of_v<Object, T>, Object, T>;
        return static_cast<T&>(*static_cast<Given*>(instance));
    }

    template <class Parameter>
    static const Codec* ArgumentCodec() {
        // NOLINTNEXTLINE(bugprone-branch-clone): the branches only look alike once one parameter type fills them in.
        if constexpr (std::is_void_v<Parameter>) {
            return nullptr;
        } else if constexpr (std::is_same_v<Parameter, std::string_view>) {
            return &CodecOf<std::string>();
        } else if constexpr (std::is_polymorphic_v<Parameter>) {
            return &CodecOf<Ref<Parameter>>();
        } else if constexpr (std::is_pointer_v<Parameter> && Detail::ObjectPointer<Parameter>) {
            return &CodecOf<Ref<typename Detail::PointeeOf<Parameter>::type>>();
        } else if constexpr (Detail::Basic<Parameter> || NamedEnum<Parameter> || std::is_same_v<Parameter, Value> ||
                             TypeAccess::IsDescribed<Parameter>) {
            return &CodecOf<Parameter>();
        } else {
            return nullptr;
        }
    }

    Type& m_type;
};

template <class T, class Base>
Type TypeAccess::Build() {
    Type type(typeid(T));
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        static_assert(std::is_polymorphic_v<Base> == std::is_polymorphic_v<T>, "a record must begin with its base");
        type.Inherit(TypeOf<Base>());
    } else {
        static_assert(!std::is_base_of_v<Object, T> || std::is_same_v<Object, T>, "name the base class");
    }
    TypeBuilder<T> builder(type);
    T::DescribeType(builder);
    return type;
}

}  // namespace Engine
