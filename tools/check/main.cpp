#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/assets/content_check.h"
#include "engine/assets/content_folders.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"

using namespace Engine;

int main(int argc, char** argv) {
    ContentFolders folders = ContentFolders::Default();
    CLI::App options("Loads all of Skerrow's content and prints every problem as file:line: message.");
    options.add_option("CONTENT_DIR", folders.authored, "The authored content")->check(CLI::ExistingDirectory);
    CLI11_PARSE(options, argc, argv);

    bool loggedError = false;
    const Log::Listener listener(
        [&](Log::Level level, std::string_view) { loggedError |= level == Log::Level::Error; });

    const World world;
    folders.Mount();
    const std::vector<std::string> problems = ContentCheck::Run();
    for (const std::string& problem : problems) std::cout << problem << '\n';
    return problems.empty() && !loggedError ? 0 : 1;
}
