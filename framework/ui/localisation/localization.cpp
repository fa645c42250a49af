/*
 * Loads the texts of the active language and finds them by id and sheet. SetLanguage loads a
 * language's asset and indexes its sheets in `service`; look-ups go through ActiveData, which
 * triggers that load on first use. Each asset fills its own sheets in OnLoaded, from the text
 * files of a folder, taking just the texts of its own code. The checks do not touch the active
 * language: they load the asset of each listed language and report what it lacks.
 */
#include "framework/ui/localisation/localization.h"

#include <set>

#include "engine/assets/content_check.h"
#include "engine/base/digit_grouping.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/text_sheet.h"

namespace Kestrune {
namespace {

// m_sheetData holds positions within the sheets of m_activeData, so the two must be replaced
// together, as SetLanguage does.
struct Service {
    Language::Code m_activeCode = Language::Code::EN;
    Ref<Localization> m_activeData;
    std::unordered_map<std::string, int> m_sheetData;  ///< Indexes the sheets of the active data.
    Ref<LocalizationSettings> m_settings;
};
WorldLocal<Service> service;

std::string PathOf(Language::Code code) { return Format("Localization/translations_{0}", code); }

/// French groups thousands with a space that does not break, so that an amount stays on one line; the game's other
/// languages group them with a comma.
std::string DigitGroupMarkOf(Language::Code code) { return code == Language::Code::FR ? "\u00A0" : ","; }

/// Where a text is looked for. The id is empty when there is nothing to look for.
struct TextAddress {
    std::string id;
    std::optional<std::string> sheet;

    // A sheet named in the id wins over sheetName: "id_play;frontend" gives "id_play" and
    // "frontend" whatever was passed. With an empty piece dropped, "id_play;" keeps the sheet
    // passed.
    TextAddress(std::string_view fullId, std::optional<std::string_view> sheetName) : sheet(sheetName) {
        const std::vector<std::string> pieces = Split(fullId, Localization::Separators, EmptyPieces::Drop);
        if (!pieces.empty()) id = pieces[0];
        if (pieces.size() > 1) sheet = pieces[1];
    }
};

}  // namespace

REFLECT(LocalizationSettings, Asset) {
    FIELD(SupportedLanguages);
    FIELD(SheetNames);
}

REFLECT(Localization, Asset) {
    FIELD(m_code);
    FIELD(m_sheets);
    FIELD(m_sheetFolder);
}

// The active language

LocalizationSettings* Localization::Settings() {
    if (!service->m_settings) {
        auto* settings = Resources::Load<LocalizationSettings>("Localization/settings");
        // Settings without a language are not kept, so the next call tries to load them again.
        if (settings && !settings->SupportedLanguages.empty()) service->m_settings = settings;
    }
    return service->m_settings;
}

std::vector<std::string> Localization::SheetNames() {
    return Settings() ? Settings()->SheetNames : std::vector<std::string>();
}

Language::Code Localization::CurrentLanguage() { return service->m_activeCode; }

void Localization::SetLanguage(Language::Code code, bool forceRefresh) {
    // An unchanged code still goes on to load while there is no data, which is what ActiveData
    // relies on.
    if (code == service->m_activeCode && service->m_activeData && !forceRefresh) return;
    service->m_activeCode = code;
    SetDigitGroupMark(DigitGroupMarkOf(code));
    auto* data = Resources::Load<Localization>(PathOf(code));
    // When the asset cannot be loaded, the code and digit mark have already changed, but the
    // sheets loaded before stay in use.
    if (!data) return;

    service->m_activeData = data;
    service->m_sheetData.clear();
    std::vector<std::string> names;
    for (LanguageSheet& sheet : data->m_sheets) {
        // The count of names so far is this sheet's position. Of two sheets with the same name the
        // first keeps the entry, and the count still moves on, so later positions stay right.
        service->m_sheetData.emplace(ToLower(sheet.Name()), CountOf(names));
        names.push_back(ToLower(sheet.Name()));
        sheet.Initialize();
    }
    if (Settings()) Settings()->SheetNames = std::move(names);
}

const Localization* Localization::ActiveData() {
    SetLanguage(CurrentLanguage());
    return service->m_activeData;
}

// Look-ups

const LanguageSheet* Localization::GetSheet(std::string_view name) {
    // Has to come before the search, since it may rebuild the index that the next line reads.
    const Localization* data = ActiveData();
    const int* index = FindValue(service->m_sheetData, ToLower(name));
    return data && index ? &data->m_sheets.at(*index) : nullptr;
}

std::string Localization::Get(std::string_view id, std::optional<std::string_view> sheetName) {
    const TextAddress address(id, sheetName);
    if (address.id.empty()) return "";
    const Localization* data = ActiveData();
    // Only a look-up without a sheet name uses the first sheet. A named sheet that does not exist
    // shows its own name, as "##shop##", while an id lacking in an existing sheet shows the id.
    const LanguageSheet* sheet = address.sheet ? GetSheet(*address.sheet) : data ? data->FindSheet({}) : nullptr;
    return sheet ? sheet->Item(address.id) : LanguageSheet::Marker(address.sheet.value_or(address.id));
}

std::string Localization::Get(int string_index, std::string_view sheetName) {
    const LanguageSheet* sheet = GetSheet(sheetName);
    const int count = sheet ? CountOf(sheet->keys()) : 0;
    // The double remainder wraps negative numbers too: with 5 keys, -1 becomes 4, the last key,
    // and 7 becomes 2.
    return count > 0 ? Get(sheet->keys()[(string_index % count + count) % count], sheetName) : "";
}

std::vector<std::string> Localization::GetKeys(std::optional<std::string_view> sheetName) {
    const LanguageSheet* sheet = sheetName ? GetSheet(*sheetName) : nullptr;
    // Unlike Get, this falls back to the first sheet when the named one does not exist.
    if (!sheet && ActiveData()) sheet = ActiveData()->FindSheet({});
    return sheet ? sheet->keys() : std::vector<std::string>();
}

bool Localization::IsTag(std::string_view word) {
    return (word.starts_with('_') && word.ends_with('_')) || (word.starts_with('{') && word.ends_with('}'));
}

std::string Localization::ReplaceTags(std::string source, const TageReplacementHandler& callback) {
    if (!callback) return source;
    // Only spaces, commas and full stops end a word, so "{name}." holds a tag but "{name}!" does
    // not. The words are copies, which lets the loop change the source.
    for (const std::string& word : Split(source, " ,.")) {
        if (!IsTag(word)) continue;
        const std::string replacement = callback(word);
        // Replaces one occurrence. A tag that stands twice in the text comes up twice in the loop.
        if (const std::size_t at = source.find(word); at != source.npos) source.replace(at, word.size(), replacement);
    }
    return source;
}

// One language's tables

const LanguageSheet* Localization::FindSheet(std::optional<std::string_view> name) const {
    // No name matches the first sheet; an asset without sheets gives null.
    return FindIf(m_sheets, [&](const LanguageSheet& sheet) { return !name || EqualsIgnoreCase(sheet.Name(), *name); });
}

LanguageSheet& Localization::GetOrCreateSheet(std::string_view name) {
    auto* sheet = FindIf(m_sheets, [&](const LanguageSheet& sheet) { return EqualsIgnoreCase(sheet.Name(), name); });
    if (!sheet) sheet = &m_sheets.emplace_back();
    sheet->SetName(ToLower(name));
    return *sheet;
}

void Localization::OnLoaded() {
    if (!m_sheetFolder.empty()) {
        for (const TextSheet* file : Resources::LoadAll<TextSheet>(m_sheetFolder)) {
            // Files that give the same sheet name, in whatever case, add to one sheet.
            LanguageSheet& sheet = GetOrCreateSheet(file->SheetName(m_sheetFolder));
            for (const TextSheet::Entry& entry : file->Entries()) {
                // An entry without texts in this language is skipped, so its id is lacking here
                // and CheckId can report it.
                const auto* texts = FindValue(entry.alternatives, m_code);
                for (int i = 0; texts && i < CountOf(*texts); ++i) sheet.AddId(entry.id, (*texts)[i]);
            }
        }
    }
    // Sheets read from the asset's fields have no index yet, and CheckId calls Has on languages
    // that SetLanguage never activated.
    for (LanguageSheet& sheet : m_sheets) sheet.Initialize();
}

// Checks

void LocalizationSettings::Check(ContentCheck& check) const {
    if (SupportedLanguages.empty()) check.Problem("SupportedLanguages lists no language");
    std::vector<Language::Code> needed = SupportedLanguages;
    // Needed even when it is not listed, because Language::SetLanguage falls back to it.
    needed.push_back(Language::Code::EN);
    for (const Language::Code code : needed) {
        const auto* data = Resources::Load<Localization>(PathOf(code));
        // The code is compared as well, since OnLoaded picks texts by it: an asset with the wrong
        // code would hold another language's texts.
        if (!data || data->Code() != code) check.Problem("\"{0}\" must hold the texts in {1}", PathOf(code), code);
    }
}

/// An id given twice, or also as the stem of a numbered one, would show any of those texts at random.
void Localization::Check(ContentCheck& check) const {
    if (m_sheetFolder.empty()) return;
    std::set<std::string> ids, stems;
    for (const TextSheet* file : Resources::LoadAll<TextSheet>(m_sheetFolder)) {
        // Joined to each id, so that the same id in two sheets does not count as given twice.
        const std::string sheet = ';' + file->SheetName(m_sheetFolder);
        for (const TextSheet::Entry& entry : file->Entries()) {
            const std::string id = ToLower(entry.id + sheet);
            const std::string stem = ToLower(std::string(LanguageSheet::StemOf(entry.id)) + sheet);
            if (!ids.insert(id).second) check.ProblemAt(entry.where, "\"{0}\" is given twice", id);
            // Two tests, because either form may come first. If "id_cheer" precedes "id_cheer_2",
            // the stem is found in ids; the other way round, the id is found in stems.
            if (stems.contains(id) || ids.contains(stem)) {
                check.ProblemAt(entry.where, "\"{0}\" is given both with and without a number", id);
            }
            stems.insert(stem);
        }
    }
}

void Localization::CheckId(ContentCheck& check, std::string_view id, std::optional<std::string_view> sheetName) {
    const TextAddress address(id, sheetName);
    if (address.id.empty() || !Settings()) return;
    std::vector<std::string> lacking;
    for (const Language::Code code : Settings()->SupportedLanguages) {
        const auto* data = Resources::Load<Localization>(PathOf(code));
        // Searches by name in the asset itself, because the index in `service` covers just the
        // active language. No sheet name means the first sheet, as in Get.
        const LanguageSheet* sheet = data ? data->FindSheet(address.sheet) : nullptr;
        if (!sheet || !sheet->Has(address.id)) lacking.push_back(EnumName(code));
    }
    if (lacking.empty()) return;
    check.Problem("the sheet \"{0}\" has no text \"{1}\" in {2}", address.sheet.value_or("default"), address.id,
                  Join(lacking, ", "));
}

void Localization::CheckSheet(ContentCheck& check, std::string_view sheetName) {
    if (sheetName.empty() || !Settings()) return;
    std::vector<std::string> lacking;
    for (const Language::Code code : Settings()->SupportedLanguages) {
        const auto* data = Resources::Load<Localization>(PathOf(code));
        if (!data || !data->FindSheet(sheetName)) lacking.push_back(EnumName(code));
    }
    if (!lacking.empty()) check.Problem("there is no sheet \"{0}\" in {1}", sheetName, Join(lacking, ", "));
}

Engine::TextKind TextId(std::string_view sheet) {
    // The check captures nothing and receives the sheet as an argument, where an empty name stands
    // for none.
    return {[](ContentCheck& check, SourceLocation, std::string_view id, std::string_view sheet) {
                Localization::CheckId(check, id, sheet.empty() ? std::nullopt : std::optional(sheet));
            },
            sheet};
}

Engine::TextKind SheetName() {
    // The text under check is itself the sheet's name, so the last argument is ignored.
    return {[](ContentCheck& check, SourceLocation, std::string_view name, std::string_view) {
        Localization::CheckSheet(check, name);
    }};
}

}  // namespace Kestrune
