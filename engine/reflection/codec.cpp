/*
 * Writes, copies and walks an object by going through its type's fields and handing each address
 * to that field's codec, which may come back here for nested records. A clone is first created at
 * its defaults and then has its fields copied over.
 */
#include "engine/reflection/codec.h"

#include "engine/base/type_name.h"

namespace Engine {

Node WriteFields(const Type& type, const void* instance) {
    Node map = Node::Map();
    for (const Field& field : type.Fields()) {
        map.Set(std::string(field.name), field.codec().Write(field.address(const_cast<void*>(instance))));
    }
    return map;
}

void CopyFields(const Type& type, void* to, const void* from, const Remap& remap) {
    for (const Field& field : type.Fields()) {
        field.codec().Copy(field.address(to), field.address(const_cast<void*>(from)), remap);
    }
}

void WalkFields(const Type& type, void* instance, FieldVisitor& visitor) {
    for (const Field& field : type.Fields()) field.codec().Walk(field.address(instance), visitor);
}

std::unique_ptr<Object> CreateLike(const Object& original) {
    const Type& type = original.GetType();
    // The two types differ when the description belongs to a base class, and an object created
    // from it would lack the derived part.
    if (type.Info() != typeid(original) || !type.CanCreate()) {
        throw std::logic_error(TypeName(typeid(original)) + " needs REFLECT and a default constructor to be copied");
    }
    std::unique_ptr<Object> object = type.Create();
    object->SetSource(original.Source());
    return object;
}

std::unique_ptr<Object> CloneObject(const Object& original, const Remap& remap) {
    std::unique_ptr<Object> copy = CreateLike(original);
    CopyFields(original.GetType(), copy.get(), &original, remap);
    return copy;
}

}  // namespace Engine
