/*
 * Numbers objects from one atomic counter, so ids start at 1 and stay unique across threads.
 */
#include "engine/reflection/object.h"

#include <atomic>

#include "engine/reflection/reflect.h"

namespace Engine {
namespace {
std::atomic<std::int64_t> objectsMade = 0;
}

REFLECT(Object) {}

Object::Object() : m_instanceId(++objectsMade) {}

}  // namespace Engine
