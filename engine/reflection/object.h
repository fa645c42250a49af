#pragma once

#include <cstdint>

#include "engine/base/ref.h"
#include "engine/reflection/node.h"

namespace Engine {

class ContentCheck;
class Type;
template <class T>
class TypeBuilder;
struct TypeAccess;

/// In a class that derives from `Object`: declares the description that `REFLECT` gives in the source file.
#define REFLECTED(Class)                                                        \
    const ::Engine::Type& DynamicType() const override { return StaticType(); } \
    REFLECTED_RECORD(Class)

/// The same for a plain value, which does not derive from `Object`.
#define REFLECTED_RECORD(Class)                \
    friend struct ::Engine::TypeAccess;        \
    using Described = Class;                   \
    static const bool s_registered;            \
    static const ::Engine::Type& StaticType(); \
    static void DescribeType(::Engine::TypeBuilder<Class>& type)

/// Anything with an identity and a description: scene objects, components and assets, which the engine owns, and plain
/// objects such as states and view models, which `std::shared_ptr`s own.
class Object : public Tracked {
public:
    Object();
    Object(const Object& other) : Object() { m_source = other.m_source; }
    Object& operator=(const Object&) { return *this; }

    const Type& GetType() const { return DynamicType(); }
    /// Counts up in the order in which objects are made. Sort or key by this, never by address.
    std::int64_t InstanceId() const { return m_instanceId; }

    /// Where content describes this object, or the template that it was copied from.
    SourceLocation Source() const { return m_source; }
    void SetSource(SourceLocation source) { m_source = source; }

    /// Runs once for an object read from content, when everything loaded with it is wired and before anything wakes.
    /// It does not run for copies of a template, which take over only what is in a `FIELD`.
    virtual void OnLoaded() {}
    /// Reports what is wrong with this object as authored. Only `skerrow-check` calls it, and nothing is awake then.
    virtual void Check(ContentCheck&) const {}

private:
    REFLECTED_RECORD(Object);
    virtual const Type& DynamicType() const { return StaticType(); }

    std::int64_t m_instanceId;
    SourceLocation m_source;
};

}  // namespace Engine
