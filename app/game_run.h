#pragma once

#include <optional>
#include <stdexcept>

#include "engine/base/files.h"
#include "engine/base/ref.h"
#include "engine/host/run_options.h"
#include "engine/scene/world.h"

/// An option of the command line that the content refuses, in one line that names the option.
struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One launch of the game, from its first scene to its end. The game and the play driver both start it through this
/// class, so whatever a run needs set up, such as the device and the services, is set up in its constructor.
class GameRun {
public:
    /// Throws `std::runtime_error`, with one line for the player, when the game cannot start; an `OptionError` when
    /// that is because of an option.
    GameRun(const Engine::RunOptions& options, const Engine::Window& window, Engine::WorldOptions world);

    Engine::World& GetWorld() { return m_world; }

private:
    std::optional<Engine::TemporaryFolder> m_throwAwayData;  ///< For a level played on its own.
    Engine::World m_world;
    Engine::Tracked m_levelKeeper;
};
