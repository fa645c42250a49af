#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/assets/content_check.h"
#include "engine/assets/content_folders.h"
#include "engine/scene/component.h"
#include "framework/core/states/state.h"

using namespace Engine;

int main(int argc, char** argv) try {
    ContentFolders folders = ContentFolders::Default();
    CLI::App options("Loads all of Skerrow's content and prints every problem as file:line: message.");
    options.add_option("CONTENT_DIR", folders.authored, "The authored content")->check(CLI::ExistingDirectory);
    bool listTypes = false;
    options.add_flag(
        "--types", listTypes,
        "List every component and state class that content can name, as \"component NAME\" or \"state NAME\", "
        "and check nothing");
    CLI11_PARSE(options, argc, argv);

    if (listTypes) {
        // What content can build: the classes it names in scenes, templates and graphs.
        for (const Type* type : Type::All()) {
            if (!type->CanCreate()) continue;
            if (type->Is(TypeOf<Component>()))
                std::cout << "component " << type->FullName() << '\n';
            else if (type->Is(TypeOf<PlainState>()))
                std::cout << "state " << type->FullName() << '\n';
        }
        return 0;
    }

    const ContentCheck::Findings findings = ContentCheck::RunOn(folders);
    for (const std::string& problem : findings.problems) std::cout << problem << '\n';
    return findings.Sound() ? 0 : 1;
} catch (const std::exception& failure) {
    // A fault that no content check turned into a problem line still ends the run with a reason, not an abort.
    std::cerr << "skerrow-check: " << failure.what() << '\n';
    return 1;
}
