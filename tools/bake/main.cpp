/*
 * Runs one bake from the content directory into the baked one, then turns the report into console
 * lines and an exit status: 0 without problems, 1 after problems or an exception, 2 when the
 * argument count is wrong.
 */
#include <iostream>

#include "tools/bake/driver.h"

int main(int count, char** arguments) try {
    if (count != 3) {
        std::cerr << "Usage: skerrow-bake CONTENT_DIR BAKED_DIR\n";
        return 2;
    }
    const std::filesystem::path content = arguments[1];
    const Bake::Report report = Bake::BakeContent(content, arguments[2], Bake::RegisteredBakers());
    // A run that neither bakes nor removes anything prints no summary.
    if (!report.baked.empty() || !report.removed.empty()) {
        std::cout << "Sources baked: " << report.baked.size() << ". Stale files removed: " << report.removed.size()
                  << ".\n";
    }
    for (const Bake::Problem& problem : report.problems) {
        std::cerr << (content / problem.file).string() << ':' << problem.line << ": " << problem.message << '\n';
    }
    return report.problems.empty() ? 0 : 1;
} catch (const std::exception& exception) {
    std::cerr << "skerrow-bake: " << exception.what() << '\n';
    return 1;
}
