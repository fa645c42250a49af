/*
 * Reads texts keyed by id into entries with a list of alternatives for each language code, then
 * checks them against the languages in the settings. Reading reports a malformed node but keeps
 * its entry, so the check still covers that id.
 */
#include "framework/ui/localisation/text_sheet.h"

#include <set>

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localization.h"

namespace Kestrune {
namespace {

TextSheet::Entry ReadEntry(Reader& reader, const Node& node) {
    TextSheet::Entry entry{.id = node.key, .where = node.where};
    if (!node.IsMap()) {
        reader.Expected(node, "a text for each language");
        return entry;
    }
    for (const Node& text : node.items) {
        const auto code = ParseEnum<Language::Code>(text.key);
        if (!code) {
            // In {EN: Stop, now} the comma ends the text, and "now" arrives as a key of its own.
            reader.Problem(text, "\"{0}\" is not a language code; a text with a comma needs quotes", text.key);
        } else if (text.IsList()) {
            reader.Read(text, entry.alternatives[*code]);
        } else if (!text.IsNull()) {
            // A single text becomes a list of one. A null adds nothing, so the check reports it
            // for a supported language.
            reader.Read(text, entry.alternatives[*code].emplace_back());
        }
    }
    return entry;
}

/// The words of a text that code replaces: "{0}", "_gems_".
std::set<std::string> PlaceholdersOf(const std::string& text) {
    std::set<std::string> found;
    for (const std::string& word : Split(text, " ,.")) {
        if (Localization::IsTag(word) && word.front() == '_') found.insert(word);
    }
    for (int index = 0; index < 10; ++index) {
        // The closing brace is left out of the search, so "{0:x}" counts the same as "{0}".
        if (ContainsText(text, "{" + std::to_string(index))) found.insert(std::to_string(index));
    }
    return found;
}

}  // namespace

REFLECT(TextSheet, Asset) { READER(Read); }

void TextSheet::Read(Reader& reader, const Node& node) {
    for (const Node& item : node.items) m_entries.push_back(ReadEntry(reader, item));
}

std::string TextSheet::SheetName(std::string_view folder) const {
    // With the folder "texts", "texts/saves/menu" leaves "/saves/menu", whose empty first piece is
    // dropped to give "saves". The path must begin with the folder.
    return Split(std::string_view(ResourcePath()).substr(folder.size()), "/", EmptyPieces::Drop).front();
}

void TextSheet::Check(ContentCheck& check) const {
    const LocalizationSettings* settings = Localization::Settings();
    if (!settings) return;
    for (const Entry& entry : m_entries) {
        if (entry.id.find_first_of(Localization::Separators) != entry.id.npos) {
            check.ProblemAt(entry.where, "the id \"{0}\" holds a blank, comma, colon or semicolon", entry.id);
        }
        // Equal sets merge, so a size above one means that languages differ. "{0} of {1}" and
        // "{1}: {0}" give the same set. Only the first alternative is compared.
        std::set<std::set<std::string>> placeholders;
        for (const Language::Code code : settings->SupportedLanguages) {
            const auto* texts = FindValue(entry.alternatives, code);
            if (texts && !texts->empty()) {
                placeholders.insert(PlaceholdersOf(texts->front()));
            } else {
                check.ProblemAt(entry.where, "\"{0}\" has no text in {1}", entry.id, code);
            }
        }
        if (placeholders.size() > 1) {
            check.ProblemAt(entry.where, "the tags and placeholders of \"{0}\" differ between languages", entry.id);
        }
    }
}

}  // namespace Kestrune
