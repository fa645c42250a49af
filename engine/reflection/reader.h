#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/codec.h"

namespace Engine {

/// What a reference must point to: a class, or a role that only a test can tell.
struct Wanted {
    const Type& type;
    bool (*accepts)(Object&);

    template <class T>
    static Wanted Of() {
        return {TypeOf<T>(), [](Object& object) { return Cast<T>(&object) != nullptr; }};
    }
};

/// Fills values from the nodes of a document and reports what does not fit. This one reads documents that stand alone;
/// content is read by one that also resolves references.
class Reader {
public:
    enum class Syntax {
        Yaml,  ///< Written by people: an unknown member is a problem, and enumerations go by name.
        Json   ///< Written by programs, perhaps other versions: unknown members are ignored.
    };

    explicit Reader(Problems& problems, Syntax syntax = Syntax::Yaml) : m_problems(problems), m_syntax(syntax) {}
    virtual ~Reader() = default;

    bool IsJson() const { return m_syntax == Syntax::Json; }
    /// From now on, names in `missing` each described member that a map read field by field leaves out, as
    /// "Class.member"; one that may be none is never missing. Records that this program writes hold every member.
    void NoteMissing(std::vector<std::string>* missing) { m_missing = missing; }

    /// Reads anything that a `FIELD` can hold. Needs `engine/reflection/reflect.h`.
    template <class T>
    void Read(const Node& node, T& value) {
        CodecOf<T>().Read(&value, node, *this);
    }
    /// The same for the value under a key, if the map has that key.
    template <class T>
    void Read(const Node& map, std::string_view key, T& value) {
        if (const Node* node = map.Find(key)) Read(*node, value);
    }

    /// Reads a described class as its description says. `instance` is as for `Field::address`.
    void ReadInstance(const Type& type, void* instance, const Node& node);
    /// Reads a map field by field. A class with a `READER` calls this for all but the keys it reads itself.
    template <class T>
    void ReadFields(const Node& map, T& value, std::initializer_list<std::string_view> except = {}) {
        if constexpr (std::is_base_of_v<Object, T>) {
            ReadFields(value.GetType(), static_cast<Object*>(&value), map, except);
        } else {
            ReadFields(TypeOf<T>(), &value, map, except);
        }
    }
    void ReadFields(const Type& type, void* instance, const Node& map, std::initializer_list<std::string_view> except);
    /// Reads one field from the node and holds it to the field's rules: for a `READER` that takes a short form.
    template <class T>
    void ReadField(const Node& node, T& value, std::string_view name) {
        const Type& type = TypeOf<T>();
        void* instance = &value;
        if constexpr (std::is_base_of_v<Object, T>) instance = static_cast<Object*>(&value);
        if (const Field* field = type.FindField(name)) ReadField(*field, instance, node);
    }
    void ReadField(const Field& field, void* instance, const Node& node);
    /// Reports each key of the map that is not listed.
    void AllowOnly(const Node& map, std::initializer_list<std::string_view> keys);

    /// Makes the object that `{Class: {fields}}` describes, or `{fields}` when it is of the wanted class itself.
    std::unique_ptr<Object> ReadNewObject(const Node& node, const Wanted& wanted);
    /// The class of that name that derives from `base` and can be made; reports when there is not exactly one.
    const Type* FindClass(std::string_view name, const Type& base, const Node& where);

    /// The object that a `Ref` field names or embeds; none, reported, when there is no such object. What it gives may
    /// not have its own fields yet: look into it in `OnLoaded`, not while reading.
    virtual Object* ReadReference(const Node& node, const Wanted& wanted);

    template <class... Arguments>
    void Problem(const Node& node, std::string_view format, const Arguments&... arguments) {
        m_problems.Add(node.where, format, arguments...);
    }
    /// "expected a number, found a list"
    void Expected(const Node& node, std::string_view what);

protected:
    /// A text that names a thing of that kind, for the check to look up once all content is loaded.
    virtual void NoteText(const TextKind&, const Node&) {}
    /// Reads an object that was just made for the node.
    virtual void ReadMade(Object& object, const Node& fields) { ReadInstance(object.GetType(), &object, fields); }

private:
    void CheckRange(const Field& field, const Node& node);

    Problems& m_problems;
    Syntax m_syntax;
    std::vector<std::string>* m_missing = nullptr;
};

}  // namespace Engine
