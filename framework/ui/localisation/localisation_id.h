#pragma once

#include "engine/core.h"

/// Names a text by its sheet and id; without a sheet the id is the text itself. Content writes "id_tier;frontend", or
/// the literal text.
struct LocalisationId {
    std::string m_sheetId;
    std::string m_textId;

    LocalisationId() = default;
    LocalisationId(std::string sheet, std::string text) : m_sheetId(std::move(sheet)), m_textId(std::move(text)) {}

    const std::vector<FormatArgument>& Args() const { return m_args; }
    void SetArgs(std::vector<FormatArgument> args) { m_args = std::move(args); }
    /// In the active language, with the arguments filled in.
    std::string Text() const;

    /// Without a sheet it gives the key as it is.
    static std::string Translate(std::string_view key, std::string_view sheet);
    /// From the sheet that the key names, or else from the first.
    static std::string Translate(std::string_view key);

    /// Whether a text in content is meant as an id: one word that begins with "id_" or names a sheet after a semicolon.
    static bool LooksLikeId(std::string_view text);
    void Check(ContentCheck& check) const;

private:
    REFLECTED_RECORD(LocalisationId);
    void Read(Reader& reader, const Node& node);

    std::vector<FormatArgument> m_args;
};
