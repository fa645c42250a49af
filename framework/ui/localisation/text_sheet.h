#pragma once

#include <map>

#include "framework/ui/localisation/language.h"

namespace Kestrune {

/// A file of texts with all their languages side by side, from which each `Localization` takes its own.
///
///     asset: TextSheet
///     id_play: {EN: Play, FR: Jouer}
class TextSheet final : public Asset {
public:
    struct Entry {
        std::string id;
        std::map<Language::Code, std::vector<std::string>> alternatives;
        SourceLocation where;
    };

    const std::vector<Entry>& Entries() const { return m_entries; }
    /// The name of its file, or of the folder below `folder` that it shares with the rest of its sheet.
    std::string SheetName(std::string_view folder) const;

private:
    REFLECTED(TextSheet);
    void Read(Reader& reader, const Node& node);
    void Check(ContentCheck& check) const override;

    std::vector<Entry> m_entries;
};

}  // namespace Kestrune
