/*
 * Turns the content's files and the program into one stamp, compares it with the single line kept
 * in the note, and runs the content check only when the two differ. Sound content replaces the
 * note. Broken content leaves the note alone and gathers the reasons for the terminal and the box.
 */
#include "app/content_refusal.h"

#include <fstream>
#include <iostream>
#include <system_error>

#include "engine/assets/content_check.h"
#include "engine/host/window.h"

using namespace Engine;

namespace {

/// What a note of sound content is kept in.
constexpr std::string_view NoteName = "content-checked";
/// A box holds no more lines than this; the terminal has all of them.
constexpr std::size_t LinesInBox = 12;

/// Changes when any file of the content, or the program, does: their names, sizes and times.
std::string Stamp(const ContentFolders& folders) {
    std::uint64_t hash = 14695981039346656037ULL;
    const auto add = [&](std::string_view text) {
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        // Closes each text with one more step, so that "ab" then "c" hashes differently from "a"
        // then "bc".
        hash = (hash ^ 0xff) * 1099511628211ULL;
    };
    const auto addFile = [&](const std::filesystem::path& file) {
        // The error is never read: a file that cannot be examined adds the library's fixed failure
        // values instead of throwing.
        std::error_code error;
        add(file.string());
        add(std::to_string(std::filesystem::file_size(file, error)));
        add(std::to_string(std::filesystem::last_write_time(file, error).time_since_epoch().count()));
    };
    std::error_code error;
    // Resolves the link to the running program's real path, so a rebuilt program changes the stamp
    // and has the content checked again.
    addFile(std::filesystem::canonical("/proc/self/exe", error));
    for (const std::filesystem::path& folder : {folders.authored, folders.baked}) {
        add(folder.string());
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error)) addFile(it->path());
        }
    }
    return std::to_string(hash);
}

std::string ReadNote(const std::filesystem::path& file) {
    // A missing note reads as an empty text, which equals no stamp, since a stamp has at least one
    // digit.
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
}

std::string BoxText(const std::vector<std::string>& reasons) {
    std::string text = "The game's content is broken, so the game cannot start:\n\n";
    for (std::size_t i = 0; i < std::min(reasons.size(), LinesInBox); ++i) text += reasons[i] + '\n';
    // With 15 reasons the box lists 12 and then says "... and 3 more".
    if (reasons.size() > LinesInBox) {
        text += "\n... and " + std::to_string(reasons.size() - LinesInBox) + " more, on the terminal.\n";
    }
    return text;
}

}  // namespace

bool RefuseBrokenContent(const ContentFolders& folders, const std::filesystem::path& noteFolder, bool showBox) {
    const std::filesystem::path note = noteFolder / NoteName;
    const std::string stamp = Stamp(folders);
    if (!noteFolder.empty() && ReadNote(note) == stamp) return false;

    const ContentCheck::Findings findings = ContentCheck::RunOn(folders);
    if (findings.Sound()) {
        std::error_code error;
        std::filesystem::create_directories(noteFolder, error);
        // Written only after a sound result; if the write fails, the next start merely checks
        // again.
        if (!noteFolder.empty()) std::ofstream(note) << stamp << '\n';
        return false;
    }
    // The logged errors are on the terminal already.
    for (const std::string& problem : findings.problems) std::cerr << problem << '\n';
    std::vector<std::string> reasons = findings.problems;
    reasons.insert(reasons.end(), findings.errors.begin(), findings.errors.end());
    std::cerr << "skerrow: the content in " << folders.authored.string() << " is broken; skerrow-check "
              << folders.authored.string() << " says the same\n";
    if (showBox) ShowErrorBox("Skerrow cannot start", BoxText(reasons));
    return true;
}
