/*
 * Runs a program to its end and collects what it printed. Its output streams go to files in a
 * temporary folder, which are read once it has ended, so it can't stall on a full pipe.
 */
#include "tools/bake/process.h"

#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"

namespace Bake {

// The list must not be empty, as its first entry names the program.
ProcessResult RunProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
    // The argument array of a new process has to end with a null pointer.
    pointers.push_back(nullptr);

    const Engine::TemporaryFolder folder;
    const auto output = folder.Path() / "output";
    const auto errors = folder.Path() / "errors";
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&streams, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t child = 0;
    const int failure = posix_spawnp(&child, pointers.front(), &streams, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&streams);
    // posix_spawnp returns the error number itself and does not rely on errno.
    if (failure != 0) return {.errors = std::generic_category().message(failure)};

    int status = 0;
    // A signal can interrupt the wait, so it is repeated then. A child killed by a signal counts
    // as failed.
    const bool ended = TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) == child;
    return {.succeeded = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0,
            .output = Engine::ReadFile(output).value_or(""),
            .errors = Engine::ReadFile(errors).value_or("")};
}

}  // namespace Bake
