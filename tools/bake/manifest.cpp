/*
 * Turns a manifest into tab-separated text and back. Reader and writer must agree on the keywords
 * and the number of words, because a line that fits none of the three forms is dropped.
 */
#include "tools/bake/manifest.h"

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/text.h"

// Each line is a source, a keyword and its values, with tabs between.

namespace Bake {

Manifest ReadManifest(const std::filesystem::path& file) {
    Manifest manifest;
    for (const std::string& line : Engine::Split(Engine::ReadFile(file).value_or(""), "\n")) {
        const auto words = Engine::Split(line, "\t");
        // Indexing the map creates the receipt on first mention, so the lines of a source may come
        // in any order.
        if (words.size() == 3 && words[1] == "version") manifest[words[0]].version = words[2];
        if (words.size() == 4 && words[1] == "input") manifest[words[0]].inputs[words[2]] = words[3];
        if (words.size() == 3 && words[1] == "output") manifest[words[0]].outputs.push_back(words[2]);
    }
    return manifest;
}

bool WriteManifest(const std::filesystem::path& file, const Manifest& manifest) {
    std::string text;
    for (const auto& [source, receipt] : manifest) {
        for (const auto& [input, fingerprint] : receipt.inputs) {
            text += Engine::Format("{0}\tinput\t{1}\t{2}\n", source, input, fingerprint);
        }
        for (const std::string& output : receipt.outputs) text += Engine::Format("{0}\toutput\t{1}\n", source, output);
        // The version goes last, so a receipt cut short before this line reads back with an empty
        // one, as after a failure.
        text += Engine::Format("{0}\tversion\t{1}\n", source, receipt.version);
    }
    return Engine::WriteFile(file, text);
}

}  // namespace Bake
