#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/files.h"
#include "engine/reflection/node.h"

namespace Bake {

/// Something wrong with a source, at a line counted from 1.
struct Problem {
    std::filesystem::path file;
    int line = 1;
    std::string message;
};

/// The baking of one source file: what it read, what it made and what went wrong.
///
/// Paths are relative to the content folder when read and to the baked folder when written. Nothing reaches the baked
/// folder unless the job ends without a problem.
class Job {
public:
    /// `suffix` is the end of the source's name that chose its baker.
    Job(std::filesystem::path contentFolder, std::filesystem::path source, std::string_view suffix);

    /// As in "Models/Palm.model.yaml".
    const std::filesystem::path& Source() const { return m_source; }
    /// The source's path without its suffix, as in "Models/Palm".
    const std::string& Stem() const { return m_stem; }

    /// A source is baked again when anything it read here changes, appears or goes. The caller reports a missing file.
    std::optional<std::string> Read(const std::filesystem::path& file);
    /// Reports a source that cannot be read.
    std::optional<std::string> ReadSource();
    void Write(const std::filesystem::path& file, std::string bytes);

    void Error(int line, std::string message) { Error(m_source, line, std::move(message)); }
    void Error(const std::filesystem::path& file, int line, std::string message);
    /// Takes over what reading YAML found.
    void Report(const Engine::Problems& problems);
    bool Failed() const { return !m_problems.empty(); }

    /// Where to keep a file for another program. It goes with the job.
    std::string Scratch(std::string_view name);
    /// Writes such a file, and gives its path.
    std::string Scratch(std::string_view name, std::string_view bytes);
    /// Runs a program and gives what it printed. A failure is reported at `line`, and gives none.
    std::optional<std::string> Run(const std::vector<std::string>& arguments, int line = 1);

    /// Each file that was read, with its `Fingerprint`.
    const std::map<std::string, std::string>& Inputs() const { return m_inputs; }
    const std::map<std::string, std::string>& Outputs() const { return m_outputs; }
    const std::vector<Problem>& Problems() const { return m_problems; }

private:
    std::filesystem::path m_contentFolder;
    std::filesystem::path m_source;
    std::string m_stem;
    std::optional<Engine::TemporaryFolder> m_scratch;
    std::map<std::string, std::string> m_inputs;
    std::map<std::string, std::string> m_outputs;
    std::vector<Problem> m_problems;
};

/// Differs whenever the contents do; a file that is absent has one too.
std::string Fingerprint(const std::optional<std::string>& contents);

}  // namespace Bake
