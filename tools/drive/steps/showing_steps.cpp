// screenshot and show.

#include <iostream>

#include "engine/scene/scene.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

// What is printed is the path that the driver returns, not the word that was given.
void Screenshot(Driver& driver, Words& words) {
    std::cout << driver.Screenshot(words.Word("a file name")).string() << '\n';
}

// The names keep the order of Scenes::Loaded(), and the list is empty while no scene is loaded.
std::vector<std::string> LoadedScenes() {
    std::vector<std::string> names;
    for (const Scene* scene : Scenes::Loaded()) names.push_back(scene->Name());
    return names;
}

const Step screenshot("screenshot", &Screenshot);
const Step show("show", [](Driver&, Words&) { ShowSection::PrintAll(std::cout); });
const ShowSection scenes(0, "scenes", &LoadedScenes);

}  // namespace
}  // namespace Drive
