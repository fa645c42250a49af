#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

/// The name as the source has it, such as "Kestrune::BT::RootNode", without any anonymous namespace.
std::string TypeName(const std::type_info& type);

}  // namespace Engine
