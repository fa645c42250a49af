#pragma once

#include <functional>
#include <memory>

#include "engine/reflection/type.h"

namespace Engine {

/// Gives the counterpart, in a copy, of an object that was copied with it; any other object as it is.
using Remap = std::function<Object*(Object*)>;

/// What a walk through the fields of an object meets.
class FieldVisitor {
public:
    /// A plain object that a field holds by value or by `std::shared_ptr`; the walk goes on into it.
    virtual void VisitOwned(Object&) {}
    /// For a record that has a `Check(ContentCheck&) const`.
    virtual ContentCheck* GetCheck() { return nullptr; }

protected:
    ~FieldVisitor() = default;
};

/// Reads, writes and copies the values of one C++ type, given their addresses. `CodecOf<T>()` has one for each type
/// that a `FIELD` can have.
class Codec {
public:
    /// A node that does not fit is reported to the reader, and leaves the value as it was.
    virtual void Read(void* value, const Node& node, Reader& reader) const = 0;
    virtual Node Write(const void* value) const = 0;
    virtual void Copy(void* to, const void* from, const Remap& remap) const = 0;
    virtual void Walk(void*, FieldVisitor&) const {}
    /// Whether "none" is one of its values, so that a record can leave it out.
    virtual bool MayBeNone() const { return false; }

    virtual Value Get(const void* value) const = 0;
    virtual bool Set(void* value, const Value& from) const = 0;
    /// Reads into a fresh value.
    virtual Value ReadValue(const Node& node, Reader& reader) const = 0;

protected:
    ~Codec() = default;
};

/// Defined in `engine/reflection/reflect.h`.
template <class T>
const Codec& CodecOf();

/// `instance` is as for `Field::address`.
Node WriteFields(const Type& type, const void* instance);
void CopyFields(const Type& type, void* to, const void* from, const Remap& remap);
void WalkFields(const Type& type, void* instance, FieldVisitor& visitor);

/// A new object of the same class, at its defaults. Throws for a class that cannot be made from its description.
std::unique_ptr<Object> CreateLike(const Object& original);
/// A new object of the same class with the same fields. Shared objects in them are copied too; `Ref`s are kept.
std::unique_ptr<Object> CloneObject(const Object& original, const Remap& remap = {});

/// Narrows the ownership of an object that is known to be a `T`.
template <class T>
std::unique_ptr<T> OwnedAs(std::unique_ptr<Object> object) {
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

template <class T>
std::shared_ptr<T> Clone(const T& original) {
    return OwnedAs<T>(CloneObject(original));
}

}  // namespace Engine
