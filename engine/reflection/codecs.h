/*
 * Defines the codecs for the types a field can have and picks among them at compile time. CodecOf
 * sorts a type by the concepts declared here; containers and optionals ask it again for their
 * element, and records go through their described fields, so nested types resolve by recursion.
 * Codecs receive untyped addresses, which TypedCodec turns back into the real type. They hold no
 * state: problems go to the Reader, and a Remap is passed down through copies to the references
 * that need it.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/curve.h"
#include "engine/base/date_time.h"
#include "engine/base/geometry.h"
#include "engine/reflection/reader.h"

// How each kind of field is read, written and copied. docs/content.md shows the forms.

namespace Engine::Detail {

// A type added here also needs a Parse, a Print and an instantiation of BasicCodec in codecs.cpp.
template <class T>
concept Basic = OneOf<T, bool, int, unsigned, std::int64_t, float, double, std::string, Vector2, Vector3, Vector4,
                      Quaternion, Color, Rect, Bounds, Curve, Gradient, DateTime, Node>;
// The type is compared with the vector rebuilt from its element, so other containers with a
// value_type, such as std::set, do not pass. The next concepts use the same test.
template <class T>
concept List = std::is_same_v<T, std::vector<typename T::value_type>>;
template <class T>
concept Array = std::is_same_v<T, std::array<typename T::value_type, std::tuple_size<T>::value>>;
template <class T>
concept Map = std::is_same_v<T, std::map<std::string, typename T::mapped_type>>;
template <class T>
concept Reference = std::is_same_v<T, Ref<typename PointeeOf<T>::type>>;

// Keep this in step with the branches of CodecOf: what passes here but has no branch of its own
// ends up in RecordCodec.
template <class T>
concept Storable = Basic<T> || NamedEnum<T> || List<T> || Array<T> || Map<T> || Optional<T> || Reference<T> ||
    SharedPointer<T> || std::is_same_v<T, Value> || TypeAccess::IsDescribed<T>;

template <Basic T>
const Codec& BasicCodec();
const Codec& ValueCodec();

std::optional<std::int64_t> ReadEnum(const EnumTable& table, const Node& node, Reader& reader);

/// What every codec does alike.
template <class T>
class TypedCodec : public Codec {
public:
    // A type that cannot be copied gives an empty Value.
    Value Get(const void* value) const final {
        if constexpr (std::is_copy_constructible_v<T>) return Value(At(value));
        return {};
    }
    // False means either that the type cannot be set from a Value or that this one does not
    // convert; the target is unchanged in both cases.
    bool Set([[maybe_unused]] void* value, [[maybe_unused]] const Value& from) const final {
        if constexpr (IsValue) {
            if (auto converted = from.To<T>()) {
                At(value) = std::move(*converted);
                return true;
            }
        }
        return false;
    }
    Value ReadValue([[maybe_unused]] const Node& node, [[maybe_unused]] Reader& reader) const final {
        if constexpr (IsValue) {
            // The value starts at its default, so a node that does not fit still yields a Value of
            // type T, after the reader has been told.
            T value{};
            Read(&value, node, reader);
            return Value(value);
        }
        return {};
    }

protected:
    // The address must be that of the T itself. A void pointer carries no type, so a wrong one is
    // not noticed here.
    static T& At(void* value) { return *static_cast<T*>(value); }
    static const T& At(const void* value) { return *static_cast<const T*>(value); }

private:
    // Stricter than the test in Get: a polymorphic class that can be copied may be fetched as a
    // Value, but not set or read as one.
    static constexpr bool IsValue = std::is_copy_constructible_v<T> && !std::is_polymorphic_v<T>;
};

template <class E>
class EnumCodec final : public TypedCodec<E> {
    void Read(void* value, const Node& node, Reader& reader) const override {
        // For a name that is not known ReadEnum has already reported the problem, and the value
        // stays as it was.
        if (const auto number = ReadEnum(DescribeEnum(E{}), node, reader)) this->At(value) = static_cast<E>(*number);
    }
    Node Write(const void* value) const override {
        // Written as a number, which is the form ReadEnum takes from JSON.
        return Node::Plain(std::to_string(static_cast<std::int64_t>(this->At(value))));
    }
    void Copy(void* to, const void* from, const Remap&) const override { this->At(to) = this->At(from); }
};

/// A described class held by value.
template <class T>
class RecordCodec final : public TypedCodec<T> {
    // The functions that go through fields expect the address of the Object part, as CloneObject
    // passes it. That can differ from the address of the T when another base comes first, and a
    // void pointer cannot be adjusted later, so the cast to Object happens here.
    static void* Instance(const void* value) {
        using As = std::conditional_t<std::is_base_of_v<Object, T>, Object, T>;
        return static_cast<As*>(static_cast<T*>(const_cast<void*>(value)));
    }

    void Read(void* value, const Node& node, Reader& reader) const override {
        reader.ReadInstance(TypeOf<T>(), Instance(value), node);
    }
    Node Write(const void* value) const override { return WriteFields(TypeOf<T>(), Instance(value)); }
    void Copy(void* to, const void* from, const Remap& remap) const override {
        CopyFields(TypeOf<T>(), Instance(to), Instance(from), remap);
    }
    void Walk(void* value, FieldVisitor& visitor) const override {
        // An Object is handed to the visitor, which decides what to do with it. A plain record is
        // checked on the spot instead, if it has a Check and the visitor supplies somewhere to
        // report to. The fields are walked in either case.
        if constexpr (std::is_base_of_v<Object, T>) {
            visitor.VisitOwned(this->At(value));
        } else if constexpr (requires(ContentCheck & check) { this->At(value).Check(check); }) {
            if (ContentCheck* check = visitor.GetCheck()) this->At(value).Check(*check);
        }
        WalkFields(TypeOf<T>(), Instance(value), visitor);
    }
};

/// A vector or an array. Reading replaces the whole list.
template <class T>
class ListCodec final : public TypedCodec<T> {
    static_assert(!std::is_same_v<T, std::vector<bool>>, "the bits of a vector<bool> have no address");
    static const Codec& Element() { return CodecOf<typename T::value_type>(); }

    void Read(void* value, const Node& node, Reader& reader) const override {
        if (!node.IsList() && !node.IsNull()) return reader.Expected(node, "a list");
        T& list = this->At(value);
        if constexpr (List<T>) {
            // Resizing alone would keep the old elements, and what a node leaves out would then
            // show through. Clearing first makes every element start at its default.
            list.clear();
            list.resize(node.items.size());
        } else if (node.items.size() != list.size()) {
            // An array cannot change its length, and the loop below indexes the node by the length
            // of the array, so a mismatch has to end here.
            return reader.Problem(node, "expected a list of {0}, found {1}", list.size(), node.items.size());
        }
        for (std::size_t i = 0; i < list.size(); ++i) Element().Read(&list[i], node.items[i], reader);
    }
    Node Write(const void* value) const override {
        Node node = Node::List();
        for (const auto& element : this->At(value)) node.items.push_back(Element().Write(&element));
        return node;
    }
    void Copy(void* to, const void* from, const Remap& remap) const override {
        // The size is settled before the loop takes addresses of elements; an array already has
        // its size.
        if constexpr (List<T>) this->At(to).resize(this->At(from).size());
        for (std::size_t i = 0; i < this->At(from).size(); ++i) {
            Element().Copy(&this->At(to)[i], &this->At(from)[i], remap);
        }
    }
    void Walk(void* value, FieldVisitor& visitor) const override {
        for (auto& element : this->At(value)) Element().Walk(&element, visitor);
    }
};

/// Reading adds to the map, so that what builds on a template names only the keys it changes.
template <class T>
class MapCodec final : public TypedCodec<T> {
    static const Codec& Element() { return CodecOf<typename T::mapped_type>(); }

    void Read(void* value, const Node& node, Reader& reader) const override {
        if (!node.IsMap() && !node.IsNull()) return reader.Expected(node, "a map");
        // The index operator adds a default element for a new key and otherwise reads over the
        // present one: {a: 1, b: 2} read with {b: 3} becomes {a: 1, b: 3}.
        for (const Node& item : node.items) Element().Read(&this->At(value)[item.key], item, reader);
    }
    Node Write(const void* value) const override {
        Node node = Node::Map();
        for (const auto& [key, element] : this->At(value)) node.Set(key, Element().Write(&element));
        return node;
    }
    void Copy(void* to, const void* from, const Remap& remap) const override {
        // Unlike a read, a copy must match its source, so keys that only the target has are
        // removed first.
        this->At(to).clear();
        for (const auto& [key, element] : this->At(from)) Element().Copy(&this->At(to)[key], &element, remap);
    }
    void Walk(void* value, FieldVisitor& visitor) const override {
        for (auto& entry : this->At(value)) Element().Walk(&entry.second, visitor);
    }
};

template <class T>
class OptionalCodec final : public TypedCodec<T> {
    static const Codec& Element() { return CodecOf<typename T::value_type>(); }

    void Read(void* value, const Node& node, Reader& reader) const override {
        T& optional = this->At(value);
        if (node.IsNull()) return optional.reset();
        // A value that is already there is read over in place; a default one is made only when
        // there is none.
        Element().Read(optional ? &*optional : &optional.emplace(), node, reader);
    }
    Node Write(const void* value) const override {
        return this->At(value) ? Element().Write(&*this->At(value)) : Node();
    }
    void Copy(void* to, const void* from, const Remap& remap) const override {
        if (!this->At(from)) return this->At(to).reset();
        // The old value is dropped first, so nothing of it remains in the copy.
        Element().Copy(&this->At(to).emplace(), &*this->At(from), remap);
    }
    void Walk(void* value, FieldVisitor& visitor) const override {
        if (this->At(value)) Element().Walk(&*this->At(value), visitor);
    }
    bool MayBeNone() const override { return true; }
};

/// JSON cannot name an object, so there a reference is always null.
template <class T>
class RefCodec final : public TypedCodec<Ref<T>> {
    void Read(void* value, const Node& node, Reader& reader) const override {
        if (reader.IsJson()) return;
        this->At(value) = node.IsNull() ? nullptr : Cast<T>(reader.ReadReference(node, Wanted::Of<T>()));
    }
    Node Write(const void*) const override { return {}; }
    void Copy(void* to, const void* from, const Remap& remap) const override {
        auto* target = const_cast<Object*>(Cast<const Object>(this->At(from)));
        // When a group of objects is copied, a reference between two of them becomes one between
        // their copies, while a reference to an object outside stays. Without a remap the
        // reference is kept as it is.
        this->At(to) = target && remap ? Ref<T>(Cast<T>(remap(target))) : this->At(from);
    }
    bool MayBeNone() const override { return true; }
};

/// A plain object that the field owns: it is written in place, and copied with its holder.
template <class T>
class SharedCodec final : public TypedCodec<std::shared_ptr<T>> {
    static Object* Held(const void* value) { return Cast<Object>(SharedCodec::At(value).get()); }
    // An object that is not a T gives null, and is destroyed with the temporary pointer that owned
    // it.
    static std::shared_ptr<T> Share(std::unique_ptr<Object> object) {
        return std::dynamic_pointer_cast<T>(std::shared_ptr(std::move(object)));
    }

    void Read(void* value, const Node& node, Reader& reader) const override {
        this->At(value) = node.IsNull() ? nullptr : Share(reader.ReadNewObject(node, Wanted::Of<T>()));
    }
    Node Write(const void* value) const override {
        return Held(value) ? WriteFields(Held(value)->GetType(), Held(value)) : Node();
    }
    void Copy(void* to, const void* from, const Remap& remap) const override {
        // The remap goes along, so references inside the held object are redirected too. Each
        // field clones for itself: two fields that shared one object hold separate ones after the
        // copy.
        this->At(to) = Held(from) ? Share(CloneObject(*Held(from), remap)) : nullptr;
    }
    void Walk(void* value, FieldVisitor& visitor) const override {
        if (Object* object = Held(value)) {
            visitor.VisitOwned(*object);
            // The walk uses the type of the actual object, so the fields of a class derived from T
            // are met as well.
            WalkFields(object->GetType(), object, visitor);
        }
    }
    bool MayBeNone() const override { return true; }
};

// One constant object per codec class serves the whole program, so references to it stay valid and
// can be handed out freely. It can be shared because codecs have no fields.
template <class C>
inline const C TheCodec{};

}  // namespace Engine::Detail

// For a vector of maps from text to int this gives a ListCodec, whose Element asks again and gets
// a MapCodec, whose Element in turn gets the basic codec for int.
template <class T>
const Engine::Codec& Engine::CodecOf() {
    using namespace Detail;
    static_assert(Storable<T>, "a FIELD cannot hold this: it needs REFLECT_ENUM or REFLECTED_RECORD, or to be a Ref");
    if constexpr (Basic<T>) {
        return BasicCodec<T>();
    } else if constexpr (std::is_same_v<T, Value>) {
        return ValueCodec();
    } else if constexpr (NamedEnum<T>) {
        return TheCodec<EnumCodec<T>>;
    } else if constexpr (List<T> || Array<T>) {
        return TheCodec<ListCodec<T>>;
    } else if constexpr (Map<T>) {
        return TheCodec<MapCodec<T>>;
    } else if constexpr (Optional<T>) {
        return TheCodec<OptionalCodec<T>>;
    } else if constexpr (Reference<T>) {
        return TheCodec<RefCodec<typename PointeeOf<T>::type>>;
    } else if constexpr (SharedPointer<T>) {
        return TheCodec<SharedCodec<typename T::element_type>>;
    } else {
        // The assertion above has let the type through and no other branch took it, so it is a
        // described class.
        return TheCodec<RecordCodec<T>>;
    }
}
