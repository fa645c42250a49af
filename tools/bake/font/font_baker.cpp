#include "engine/base/text.h"
#include "tools/bake/baker.h"

namespace Bake {
namespace {

/// Copies the installed font whose path is the source's one line.
void BakeFont(Job& job) {
    const std::filesystem::path font = Engine::Trim(job.ReadSource().value_or(""));
    if (auto bytes = job.Read(font)) {
        job.Write(job.Stem() + font.extension().string(), std::move(*bytes));
    } else {
        job.Error(1, "there is no font at \"" + font.string() + "\"; is its package installed?");
    }
}

const Registration kRegistration(".font.txt", "font", BakeFont);

}  // namespace
}  // namespace Bake
