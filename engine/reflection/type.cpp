/*
 * Finds described classes by name and resolves their members. Registration only stores getters;
 * the first lookup runs them all, sorts the types by full name and groups them by short name, and
 * `FindAll` then narrows one group by base and full name. `Inherit` overwrites the member lists,
 * so it has to run before `Add`. `Member` keeps pointers into those lists, so they must not change
 * afterwards.
 */
#include "engine/reflection/type.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/containers.h"
#include "engine/base/text.h"
#include "engine/base/type_name.h"
#include "engine/reflection/codec.h"

namespace Engine {
namespace {

std::vector<TypeGetter>& Registered() {
    static std::vector<TypeGetter> getters;
    return getters;
}

/// Built on first use, when every class has registered.
struct Registry {
    std::vector<const Type*> all;
    // The keys are views into the types' own full names, so a type must stay in place while the
    // registry exists.
    std::unordered_map<std::string_view, std::vector<const Type*>> byShortName;

    Registry() {
        for (TypeGetter get : Registered()) all.push_back(&get());
        std::ranges::stable_sort(all, {}, &Type::FullName);
        for (const Type* type : all) byShortName[type->Name()].push_back(type);
    }

    static const Registry& Get() {
        static const Registry registry;
        return registry;
    }
};

template <class List>
auto* Named(List& members, std::string_view name) {
    return FindIf(members, [name](const auto& member) { return member.name == name; });
}

template <class T>
void AddOrReplace(std::vector<T>& members, const T& member) {
    // Overwriting in place keeps the inherited position, so the base's members still come first.
    if (T* inherited = Named(members, member.name)) {
        *inherited = member;
    } else {
        members.push_back(member);
    }
}

}  // namespace

bool TypeAccess::Register(TypeGetter type) {
    Registered().push_back(type);
    return true;
}

Type::Type(const std::type_info& info) : m_info(&info), m_fullName(TypeName(info)) {}

std::span<const Type* const> Type::All() { return Registry::Get().all; }

std::vector<const Type*> Type::FindAll(std::string_view name, const Type* base) {
    // "BT.RootNode" is looked up as "RootNode"; without a separator, `npos + 1` is 0 and the whole
    // name is used.
    const auto* namesakes = FindValue(Registry::Get().byShortName, name.substr(name.find_last_of(":.+") + 1));
    if (!namesakes) return {};

    const std::string wanted = ReplaceAll(ReplaceAll(name, ".", "::"), "+", "::");
    std::vector<const Type*> found;
    for (const Type* type : *namesakes) {
        if (base && !type->Is(*base)) continue;
        // A whole name beats the partial matches already collected, but only after passing the
        // `base` test.
        if (type->FullName() == wanted) return {type};
        // The leading "::" makes the match begin at a whole part: "BT::RootNode" does not fit
        // "MyBT::RootNode".
        if (type->FullName().ends_with("::" + wanted)) found.push_back(type);
    }
    return found;
}

const Type* Type::Find(std::string_view name, const Type* base) {
    const std::vector<const Type*> found = FindAll(name, base);
    return found.size() == 1 ? found.front() : nullptr;
}

std::string_view Type::Name() const {
    const std::string_view name = m_fullName;
    // Searching backwards from the first '<' skips colons in template arguments: "A::List<B::C>"
    // gives "List<B::C>".
    return name.substr(name.rfind(':', name.find('<')) + 1);
}

bool Type::Is(const Type& other) const { return this == &other || (m_base && m_base->Is(other)); }

const Field* Type::FindField(std::string_view name) const { return Named(m_fields, name); }
const Property* Type::FindProperty(std::string_view name) const { return Named(m_properties, name); }
const Method* Type::FindMethod(std::string_view name) const { return Named(m_methods, name); }

// `m_create` and `m_throwPointer` are left out, since they stand for one exact class.
void Type::Inherit(const Type& base) {
    m_base = &base;
    m_read = base.m_read;
    m_fields = base.m_fields;
    m_properties = base.m_properties;
    m_methods = base.m_methods;
    m_attributes = base.m_attributes;
    m_updateOrder = base.m_updateOrder;
}

void Type::Add(Property property) { AddOrReplace(m_properties, property); }
void Type::Add(Method method) { AddOrReplace(m_methods, method); }

std::optional<Member> Member::Find(const Type& type, std::string_view name) {
    Member member;
    member.m_property = type.FindProperty(name);
    member.m_field = type.FindField(name);
    return member.m_property || member.m_field ? std::optional(member) : std::nullopt;
}

Value Member::Get(Object& object) const {
    return m_property ? m_property->get(object, 0) : m_field->codec().Get(m_field->address(&object));
}

bool Member::Set(Object& object, const Value& value) const {
    // A property without a setter gives false, even if a field shares its name.
    if (m_property) return m_property->set && m_property->set(object, value, 0);
    return m_field->codec().Set(m_field->address(&object), value);
}

}  // namespace Engine
