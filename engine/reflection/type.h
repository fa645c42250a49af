#pragma once

#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/value.h"

namespace Engine {

class Codec;
class Reader;

/// Types refer to each other in cycles, so a description holds the way to a type rather than the type.
using TypeGetter = const Type& (*)();

/// A text in content that names something which is known only once all content has loaded, such as a text of a sheet
/// or a scene. The check gives it each such text with the place where it stands.
struct TextKind {
    void (*check)(ContentCheck& check, SourceLocation where, std::string_view text, std::string_view scope) = nullptr;
    /// What the text is looked up in, when the kind needs to be told: a sheet for a text id.
    std::string_view scope;
};

/// What content may give a field beyond what its type allows. The check refuses anything else, at the line where it
/// stands, which for a value given to a template's parameter is the line of the file that gives it.
struct FieldRule {
    /// Every number in the value, as in a vector or a list of them, lies from `least` to `most`; NaN never does.
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();
    /// For a text or a list that the game cannot do without, whether a value is empty: left out or empty, it is
    /// refused.
    bool (*empty)(const void* value) = nullptr;
    /// Each text in the value, alone or in a list, names something of this kind.
    TextKind kind;

    bool Bounded() const {
        return least > -std::numeric_limits<double>::infinity() || most < std::numeric_limits<double>::infinity();
    }
};

/// A stored member: content sets it, a copy of a template takes it over, and JSON holds it.
struct Field {
    std::string_view name;
    const Codec& (*codec)();
    /// `instance` is the `Object*` of an object, or the address of a record.
    void* (*address)(void* instance);
    FieldRule rule;
};

/// A value that is read, and perhaps written, through functions. Bindings see these, and only these.
struct Property {
    std::string_view name;
    /// The declared type; for a pointer or an optional, the type inside it.
    TypeGetter type;
    /// `index` matters only to an indexed property.
    Value (*get)(Object& object, int index);
    /// None when it cannot be written. Gives false for a value of the wrong kind.
    bool (*set)(Object& object, const Value& value, int index);
    bool indexed = false;
};

/// A member function of at most one parameter that messages, event lists and animation clips can call by name.
struct Method {
    std::string_view name;
    /// How content writes its argument; gives none when it takes none, or one that content cannot write.
    const Codec* (*argument)();
    /// Gives false, calling nothing, when the argument is of the wrong kind. A method without a parameter ignores it.
    bool (*call)(Object& object, const Value& argument);
};

/// The run-time description of a type. Classes get theirs from `REFLECT`; any other type has only its name.
class Type {
public:
    explicit Type(const std::type_info& info);
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;
    Type(Type&&) = default;

    /// Finds a described class by its whole name or by its end, as long as that fits only one class: "RootNode",
    /// "BT.RootNode", "Kestrune::BT::RootNode". "::", "." and "+" all separate the parts. With `base`, only classes
    /// that derive from it count.
    static const Type* Find(std::string_view name, const Type* base = nullptr);
    /// Every class that `name` could mean.
    static std::vector<const Type*> FindAll(std::string_view name, const Type* base = nullptr);
    /// Every described class, in order of name.
    static std::span<const Type* const> All();

    /// "TheGame::state_LoadLevel"
    const std::string& FullName() const { return m_fullName; }
    /// "state_LoadLevel"
    std::string_view Name() const;
    const std::type_info& Info() const { return *m_info; }

    const Type* Base() const { return m_base; }
    /// Whether it is `other` or derives from it. For roles, see `Fulfils`.
    bool Is(const Type& other) const;
    bool IsObject() const { return m_throwPointer; }
    /// Whether an object of this class is a `T`, which may be any base class or role. Slow: keep the answer.
    template <class T>
    bool Fulfils() const {
        try {
            if (m_throwPointer) m_throwPointer();
        } catch (const T*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    bool CanCreate() const { return m_create; }
    /// None for an abstract class and for one whose constructor needs arguments.
    std::unique_ptr<Object> Create() const { return m_create ? m_create() : nullptr; }

    /// These include what is inherited, the base's first. Names are matched exactly.
    std::span<const Field> Fields() const { return m_fields; }
    std::span<const Property> Properties() const { return m_properties; }
    std::span<const Method> Methods() const { return m_methods; }
    const Field* FindField(std::string_view name) const;
    const Property* FindProperty(std::string_view name) const;
    const Method* FindMethod(std::string_view name) const;

    /// The attribute of class `A` that this class declares or inherits, or none.
    template <class A>
    const A* Attribute() const {
        for (auto attribute = m_attributes.rbegin(); attribute != m_attributes.rend(); ++attribute) {
            if (const A* found = std::any_cast<A>(&*attribute)) return found;
        }
        return nullptr;
    }

    /// Lower goes first in each phase of the frame.
    int UpdateOrder() const { return m_updateOrder; }

private:
    template <class>
    friend class TypeBuilder;
    friend class Reader;
    friend struct TypeAccess;

    void Inherit(const Type& base);
    /// A member of the same name that was inherited gives way.
    void Add(Property property);
    void Add(Method method);

    const std::type_info* m_info;
    std::string m_fullName;
    const Type* m_base = nullptr;
    std::unique_ptr<Object> (*m_create)() = nullptr;
    void (*m_throwPointer)() = nullptr;
    void (*m_read)(void* instance, Reader& reader, const Node& node) = nullptr;
    std::vector<Field> m_fields;
    std::vector<Property> m_properties;
    std::vector<Method> m_methods;
    std::vector<std::any> m_attributes;
    int m_updateOrder = 0;
};

/// The way in to a class's description, which is private to it.
struct TypeAccess {
    template <class T>
    static constexpr bool IsDescribed = requires {
        T::StaticType();
    };

    template <class T>
    static const Type& Of() {
        if constexpr (IsDescribed<T>) {
            return T::StaticType();
        } else {
            static const Type type(typeid(T));
            return type;
        }
    }

    template <class T, class Base>
    static Type Build();
    static bool Register(TypeGetter type);
};

/// A class without a description of its own gives that of its nearest base that has one.
template <class T>
const Type& TypeOf() {
    return TypeAccess::Of<std::remove_cv_t<T>>();
}

/// A property or else a field of a class, found by name once and then read and written on any object of that class.
class Member {
public:
    static std::optional<Member> Find(const Type& type, std::string_view name);

    Value Get(Object& object) const;
    /// False when the value is of the wrong kind, or the member cannot be written.
    bool Set(Object& object, const Value& value) const;

private:
    const Property* m_property = nullptr;
    const Field* m_field = nullptr;
};

}  // namespace Engine
