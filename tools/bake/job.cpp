/*
 * Carries one source through its baker: reads are recorded with fingerprints, writes are held in
 * memory, and mistakes gather in a list. The driver stores the outputs and keeps the inputs for
 * its receipt after the baker returns.
 */
#include "tools/bake/job.h"

#include <regex>

#include "engine/base/format.h"
#include "engine/base/text.h"
#include "tools/bake/process.h"

namespace Bake {

Job::Job(std::filesystem::path contentFolder, std::filesystem::path source, std::string_view suffix)
    : m_contentFolder(std::move(contentFolder)), m_source(std::move(source)), m_stem(m_source.generic_string()) {
    // The suffix must really end the source's name, since it is cut by length alone:
    // "Models/Palm.model.yaml" loses 11 characters.
    m_stem.resize(m_stem.size() - suffix.size());
}

std::optional<std::string> Job::Read(const std::filesystem::path& file) {
    auto contents = Engine::ReadFile(m_contentFolder / file);
    // Recorded even when the file is missing, so its appearance later is noticed. Normal form
    // gives "Icons/../a.svg" and "a.svg" one entry.
    m_inputs.emplace(file.lexically_normal().generic_string(), Fingerprint(contents));
    return contents;
}

std::optional<std::string> Job::ReadSource() {
    auto contents = Read(m_source);
    if (!contents) Error(1, "cannot be read");
    return contents;
}

void Job::Write(const std::filesystem::path& file, std::string bytes) {
    const auto path = file.lexically_normal();
    // Normal form moves any ".." that climbs out to the front, as "a/../../b" becomes "../b", so
    // looking at the first part is enough.
    if (path.empty() || path.is_absolute() || *path.begin() == "..") {
        Error(1, Engine::Format("\"{0}\" lies outside the baked folder", path.string()));
    } else if (!m_outputs.emplace(path.generic_string(), std::move(bytes)).second) {
        Error(1, Engine::Format("makes \"{0}\" twice", path.string()));
    }
}

void Job::Error(const std::filesystem::path& file, int line, std::string message) {
    m_problems.push_back({file, line, std::move(message)});
}

void Job::Report(const Engine::Problems& problems) {
    // The first group takes as little as it can, so a message may itself contain something like
    // ":3: ".
    const std::regex form(R"((.*?):(\d+): (.*))");
    for (const std::string& line : problems.Lines()) {
        std::smatch match;
        if (std::regex_match(line, match, form)) {
            Error(match.str(1), std::stoi(match.str(2)), match.str(3));
        } else {
            Error(1, line);
        }
    }
}

std::string Job::Scratch(std::string_view name) {
    // Made on first use, so a job that needs no scratch file makes no folder.
    if (!m_scratch) m_scratch.emplace();
    return m_scratch->Path() / name;
}

std::string Job::Scratch(std::string_view name, std::string_view bytes) {
    std::string file = Scratch(name);
    if (!Engine::WriteFile(file, bytes)) Error(1, "cannot write " + file);
    return file;
}

std::optional<std::string> Job::Run(const std::vector<std::string>& arguments, int line) {
    ProcessResult result = RunProcess(arguments);
    if (result.succeeded) return std::move(result.output);
    // Joins the program's lines, so that a problem stays on one line.
    Error(line, Engine::Format("{0} failed: {1}", arguments.front(),
                               Engine::ReplaceAll(Engine::Trim(result.errors), "\n", "; ")));
    return std::nullopt;
}

std::string Fingerprint(const std::optional<std::string>& contents) {
    // An MD5 in hex has 32 digits, so no contents can give the word for a missing file.
    return contents ? Engine::Md5Hex(*contents) : "absent";
}

}  // namespace Bake
