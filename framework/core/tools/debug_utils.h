/*
 * Forwards messages and their arguments to the engine's log, with one function for each severity.
 */
#pragma once

#include "engine/base/log.h"

/// The framework's names for the engine's log.
namespace Kestrune::DebugUtils {

void Log(std::string_view format, const auto&... args) { Engine::Log::Info(format, args...); }
void LogWarning(std::string_view format, const auto&... args) { Engine::Log::Warning(format, args...); }
void LogError(std::string_view format, const auto&... args) { Engine::Log::Error(format, args...); }
// The text is passed as an argument, not as the format, so braces in it are not taken for
// placeholders.
inline void LogException(const std::exception& e) { LogError("{0}", e.what()); }

}  // namespace Kestrune::DebugUtils
