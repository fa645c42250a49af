#pragma once

#include <CLI/CLI.hpp>

#include "engine/host/run_options.h"

namespace Engine {

/// Has the command line fill in `options`, for a program that adds options of its own.
void AddRunOptions(CLI::App& commandLine, RunOptions& options);

}  // namespace Engine
