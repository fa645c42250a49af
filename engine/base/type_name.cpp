/*
 * Demangles a type's name into readable C++ and strips anonymous namespaces, using the raw name
 * when demangling fails.
 */
#include "engine/base/type_name.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "engine/base/text.h"

namespace Engine {

std::string TypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence free.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      &std::free);
    return ReplaceAll(name ? name.get() : type.name(), "(anonymous namespace)::", "");
}

}  // namespace Engine
