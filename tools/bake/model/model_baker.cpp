/*
 * Registers a baker for ".model.yaml" files that builds a model from a recipe, reports each
 * problem found as a job error and writes the .glb only if the job has not failed.
 */
#include "engine/base/text.h"
#include "tools/bake/baker.h"
#include "tools/bake/model/gltf_writer.h"
#include "tools/bake/model/recipe.h"

namespace Bake {
namespace {

/// `problem` is "file:line: message".
void Report(Job& job, const std::string& problem) {
    // In "a.yaml:12: bad key" this finds the colon at 9, and the next line the one at 6, leaving
    // "12" between them.
    const std::size_t message = problem.find(": ");
    const std::size_t line = problem.rfind(':', message - 1);
    job.Error(problem.substr(0, line), Engine::ParseInt(problem.substr(line + 1, message - line - 1)).value_or(1),
              problem.substr(message + 2));
}

void BakeModel(Job& job) {
    Engine::Problems problems;
    const RecipeSource source = [&](const std::string& file) { return job.Read(file); };
    const Model model = BuildRecipe(job.Stem(), source, problems);
    for (const std::string& problem : problems.Lines()) Report(job, problem);
    if (!job.Failed()) job.Write(job.Stem() + ".glb", WriteGltf(model));
}

const Registration kRegistration(".model.yaml", "model", BakeModel);

}  // namespace
}  // namespace Bake
