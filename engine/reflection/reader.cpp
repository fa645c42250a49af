/*
 * Fills described values from a `Node` tree, reporting what does not fit and reading on.
 * `ReadInstance` chooses between a class's own reader and `ReadFields`, which matches keys to
 * fields and hands each to `ReadField`; there the codec stores the value before the field's rules
 * are tested. `ReadNewObject` first settles which class to make, then comes back to `ReadInstance`
 * through `ReadMade`. JSON skips the class names, own readers, unknown-key reports and rules.
 */
#include "engine/reflection/reader.h"

#include <array>

#include "engine/base/containers.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

// `nameOf` may be a member pointer, which `std::invoke` applies to elements and to pointers to
// them alike.
template <class List, class NameOf>
std::string ListNames(const List& list, NameOf nameOf) {
    std::vector<std::string> names;
    names.reserve(std::size(list));
    for (const auto& element : list) names.emplace_back(std::invoke(nameOf, element));
    return names.empty() ? "none" : Join(names, ", ");
}

/// Whether the node is `{Class: {fields}}` rather than the fields of the wanted class.
bool NamesAClass(const Node& node, const Type& wanted) {
    if (!node.IsMap() || node.items.size() != 1) return false;
    const std::string& key = node.items.front().key;
    return !wanted.FindField(key) && (!wanted.CanCreate() || !Type::FindAll(key, &TypeOf<Object>()).empty());
}

}  // namespace

void Reader::Expected(const Node& node, std::string_view what) {
    Problem(node, "{0}expected {1}, found {2}", node.key.empty() ? "" : node.key + ": ", what, node.Describe());
}

void Reader::CheckRange(const Field& field, const Node& node) {
    if (node.IsScalar()) {
        // As the codecs read numbers: JSON's words for those that are not finite may be quoted.
        constexpr std::array<std::string_view, 3> notFinite{"NaN", "Infinity", "-Infinity"};
        const bool written = !node.quoted || Contains(notFinite, std::string_view(node.text));
        const std::optional<double> number = written ? ParseDouble(node.text) : std::nullopt;
        // Written as a negation so that NaN, for which both comparisons are false, is reported
        // too. With `Range(0, 1000)`, 0 and 1000 pass and 1001 does not.
        if (number && !(*number >= field.rule.least && *number <= field.rule.most)) {
            Problem(node, "{0} must be from {1} to {2}, not {3}", field.name, field.rule.least, field.rule.most,
                    node.text);
        }
    }
    for (const Node& item : node.items) CheckRange(field, item);
}

void Reader::ReadInstance(const Type& type, void* instance, const Node& node) {
    if (type.m_read && !IsJson()) return type.m_read(instance, *this, node);
    ReadFields(type, instance, node, {});
}

void Reader::ReadFields(const Type& type, void* instance, const Node& map,
                        std::initializer_list<std::string_view> except) {
    // Null counts as a map without fields, so a key with nothing after it leaves the defaults.
    if (!map.IsMap() && !map.IsNull()) return Expected(map, Format("the fields of {0}", type.Name()));
    for (const Node& item : map.items) {
        if (Contains(except, item.key)) continue;
        if (const Field* field = type.FindField(item.key)) {
            ReadField(*field, instance, item);
        } else if (!IsJson()) {
            Problem(item, "{0} has no field \"{1}\"; it has {2}", type.Name(), item.key,
                    ListNames(type.Fields(), &Field::name));
        }
    }
    if (!m_missing || !map.IsMap()) return;
    for (const Field& field : type.Fields()) {
        // A key that is present with a null value is not missing.
        if (!Contains(except, field.name) && !map.Find(field.name) && !field.codec().MayBeNone())
            m_missing->push_back(Format("{0}.{1}", type.Name(), field.name));
    }
}

void Reader::ReadField(const Field& field, void* instance, const Node& node) {
    // Must come before the rules, since `rule.empty` looks at the stored member. A value that
    // breaks a rule is reported but not taken back.
    field.codec().Read(field.address(instance), node, *this);
    // Programs write JSON, and what they read back is theirs to bound.
    if (IsJson()) return;
    const FieldRule& rule = field.rule;
    if (rule.Bounded()) CheckRange(field, node);
    if (rule.empty && rule.empty(field.address(instance))) Problem(node, "{0} must not be left empty", field.name);
    if (!rule.kind.check) return;
    // The kind applies to a text or to each text in a list; here they are only noted, not looked
    // up.
    if (node.IsScalar()) NoteText(rule.kind, node);
    for (const Node& item : node.items) {
        if (item.IsScalar()) NoteText(rule.kind, item);
    }
}

void Reader::AllowOnly(const Node& map, std::initializer_list<std::string_view> keys) {
    if (!map.IsMap() && !map.IsNull()) return Expected(map, "a map");
    for (const Node& item : map.items) {
        if (!Contains(keys, item.key)) {
            Problem(item, "unknown key \"{0}\"; expected one of {1}", item.key, ListNames(keys, std::identity()));
        }
    }
}

// The tests go from ambiguous to unknown, unrelated and not creatable, so that each failure gets
// its own message. Null means that the problem is already reported.
const Type* Reader::FindClass(std::string_view name, const Type& base, const Node& where) {
    const std::vector<const Type*> found = Type::FindAll(name, &base);
    if (found.size() > 1) {
        Problem(where, "\"{0}\" could mean any of {1}", name, ListNames(found, &Type::FullName));
    } else if (found.empty() && Type::FindAll(name).empty()) {
        Problem(where, "unknown class \"{0}\"", name);
    } else if (found.empty()) {
        Problem(where, "{0} is not a kind of {1}", name, base.Name());
    } else if (!found.front()->CanCreate()) {
        Problem(where, "{0} cannot be made; name a class that derives from it", name);
    } else {
        return found.front();
    }
    return nullptr;
}

std::unique_ptr<Object> Reader::ReadNewObject(const Node& node, const Wanted& wanted) {
    // A wanted role need not be an `Object` class itself; then any object class may be named, and
    // `accepts` decides once the object exists.
    const Type& base = wanted.type.IsObject() ? wanted.type : TypeOf<Object>();
    const Node noFields{.where = node.where};
    const Type* type = &wanted.type;
    const Node* fields = &node;
    // A bare class name makes an object without fields. If the wanted class has its own reader,
    // the scalar is left to that as a short form.
    if (!IsJson() && node.IsScalar() && !type->m_read) {
        type = FindClass(node.text, base, node);
        fields = &noFields;
    } else if (!IsJson() && NamesAClass(node, *type)) {
        fields = &node.items.front();
        type = FindClass(fields->key, base, node);
    }
    if (!type) return nullptr;

    std::unique_ptr<Object> object = type->Create();
    // There may be no object when the wanted class itself cannot be made and the node named no
    // other.
    if (!object || !wanted.accepts(*object)) {
        Expected(node, Format("a kind of {0}, as {{Class: {{fields}}}}", wanted.type.Name()));
        return nullptr;
    }
    // Set before the fields are read, so that a class's own reader can already ask for `Source()`.
    object->SetSource(node.where);
    ReadMade(*object, *fields);
    return object;
}

Object* Reader::ReadReference(const Node& node, const Wanted&) {
    Problem(node, "this file cannot refer to other objects");
    return nullptr;
}

}  // namespace Engine
