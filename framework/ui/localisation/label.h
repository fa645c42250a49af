#pragma once

#include "engine/ui/text/text.h"
#include "engine/ui/text/text_mesh.h"
#include "framework/ui/localisation/font_setting.h"
#include "framework/ui/localisation/language.h"

namespace Kestrune {

/// Shows a translated text on the `Text`, or else the `TextMesh`, on its object or below it.
///
/// Content may give just a text. An id turns `Localize` on; anything else turns it off and leaves the widget's text.
///
///     - Label: id_play;frontend
class Label final : public Component {
public:
    const std::string& TextID() const { return m_textId; }
    /// Shows its text at once; with `Localize` off, the id itself.
    void SetTextID(std::string id);
    const std::string& SheetID() const { return m_sheetId; }
    void SetSheetID(std::string sheet) { m_sheetId = std::move(sheet); }
    const std::vector<FormatArgument>& Arguments() const { return m_arguments; }
    /// Shows the text of `TextID` again.
    void SetArguments(std::vector<FormatArgument> arguments);

    /// What the widget shows.
    std::string Text() const;
    /// Shows a ready-made text, with the arguments filled in. With `Localize` on, a change of language undoes it.
    void SetText(std::string_view text);
    /// Shows a text without filling in anything.
    void WrapText(std::string desiredText);
    /// Has it translated again before it is next drawn.
    void UpdateLanguage() { m_dirty = true; }

    bool Localize() const { return m_localize; }
    void SetLocalize(bool localize) { m_localize = localize; }
    bool ForceUppercase() const { return m_forceUppercase; }
    void SetForceUppercase(bool force) { m_forceUppercase = force; }
    float MaxWidth() const { return m_maxWidth; }
    void SetMaxWidth(float width) { m_maxWidth = width; }
    /// Of the text mesh.
    Color color() const;
    void SetColor(const Color& color);

    FontSetting& fontSetting() { return m_setting; }
    void SetFont(const FontSetting& setting);
    void RefreshFont();

private:
    REFLECTED(Label);
    void Read(Reader& reader, const Node& node);
    void Check(ContentCheck& check) const override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    Engine::Text* UiText() const;
    TextMesh* Mesh() const;
    void WrapOnMesh(TextMesh& mesh, std::string_view text);
    std::string BreakIntoLines(TextMesh& mesh, std::string_view text);

    FontSetting m_setting;
    float m_maxWidth = 200;  ///< Of a text mesh's lines, at the scale it woke with and without its parents'.
    bool m_localize = true;
    bool m_forceUppercase = false;
    std::string m_sheetId;
    std::string m_textId;

    mutable Ref<TextMesh> m_mesh;
    mutable Ref<Engine::Text> m_uiText;
    Language::Code m_code = Language::Code::EN;  ///< The language it was last translated into.
    bool m_dirty = false;
    std::vector<FormatArgument> m_arguments;
    Vector3 m_defaultScale{1, 1, 1};
};

}  // namespace Kestrune
