/*
 * Bakes a sound recipe into one Ogg file per variation. The recipe is read and checked once; each
 * variation is then synthesised, given its reverb, looped or trimmed, brought to its peak level
 * and encoded.
 */
#include "engine/reflection/reader.h"
#include "engine/reflection/reflect.h"
#include "engine/reflection/yaml.h"
#include "tools/bake/baker.h"
#include "tools/bake/sound/synthesiser.h"

namespace Bake {
namespace {

SoundRecipe ReadRecipe(Job& job) {
    Engine::Problems problems;
    SoundRecipe recipe;
    if (const auto node = Engine::ParseYaml(job.ReadSource().value_or(""), job.Source().string(), problems)) {
        Engine::Reader(problems).Read(*node, recipe);
    }
    // Reported problems are what keeps BakeEffect from baking a bad recipe.
    job.Report(problems);
    return recipe;
}

std::optional<Samples> AddReverb(Job& job, Samples samples, float amount) {
    // sox clips at full scale, so it needs room.
    samples.Amplify(0.25f / samples.Peak());
    // The 2 seconds of silence padded on at the end give the reverb room to ring out.
    return ApplyEffects(job, samples, {"pad", "0", "2", "reverb", Engine::ToText(amount), "70", "90", "0", "15", "-4"});
}

void BakeVariation(Job& job, const SoundRecipe& recipe, int variation) {
    std::optional<Samples> samples = Synthesise(recipe, variation);
    // The divisions by the peak below need it to be above 0.
    if (samples->Peak() == 0) return job.Error(1, "the recipe is silent");
    if (recipe.reverb > 0) samples = AddReverb(job, std::move(*samples), recipe.reverb);
    if (!samples) return;
    if (recipe.loop > 0) {
        samples->WrapAt(recipe.loop);
    } else {
        samples->TrimEnd();
    }
    // The level is set last, because both the reverb and the wrapping change the peak.
    samples->Amplify(FromDecibels(recipe.peak) / samples->Peak());

    const std::string number = recipe.variations > 1 ? Engine::Format("_{0}", variation + 1) : "";
    if (auto ogg = EncodeOgg(job, *samples)) job.Write(job.Stem() + number + ".ogg", std::move(*ogg));
}

void BakeEffect(Job& job) {
    const SoundRecipe recipe = ReadRecipe(job);
    for (int i = 0; i < recipe.variations && !job.Failed(); ++i) BakeVariation(job, recipe, i);
}

const Registration kRegistration(".sound.yaml", "sound", BakeEffect);

}  // namespace
}  // namespace Bake
