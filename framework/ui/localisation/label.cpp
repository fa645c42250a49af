/*
 * Turns a label's text id into text of the active language and puts it on the widget. A text
 * passes from SetTextID through SetText, which fills in arguments, to WrapText, which sets the
 * case and hands it to the widget. Waking up or a change of language just sets m_dirty, and
 * LateUpdate then runs that path. A `Text` receives the string whole, while a `TextMesh` gets line
 * breaks worked out here.
 */
#include "framework/ui/localisation/label.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localisation_id.h"
#include "framework/ui/localisation/localization.h"

namespace Kestrune {

REFLECT(Label, Component) {
    FIELD(m_setting);
    FIELD(m_maxWidth);
    FIELD(m_localize);
    FIELD(m_forceUppercase);
    FIELD(m_sheetId);
    FIELD(m_textId);
    READER(Read);
}

void Label::Read(Reader& reader, const Node& node) {
    // A widget's template may have turned it off for want of an id.
    if (node.Find("m_textId") || node.Find("m_sheetId")) m_localize = true;
    if (!node.IsScalar()) return reader.ReadFields(node, *this);
    // Plain text leaves m_textId empty, so Start does not mark the label and the widget keeps the
    // text it has.
    m_localize = LocalisationId::LooksLikeId(node.text);
    m_textId = m_localize ? node.text : "";
}

void Label::Check(ContentCheck& check) const {
    if (!m_localize) return;
    // An empty sheet name has to become no name: none means the first sheet, while an empty one
    // would be searched for and not found.
    Localization::CheckId(check, m_textId, m_sheetId.empty() ? std::nullopt : std::optional(m_sheetId));
}

void Label::Awake() {
    m_mesh = GetComponent<TextMesh>();
    m_uiText = GetComponent<Engine::Text>();
    m_defaultScale = GetTransform().LocalScale();
}

void Label::OnEnable() {
    if (m_localize && m_code != Localization::CurrentLanguage()) m_dirty = true;
}

void Label::Start() {
    // Covers the first showing in English, which OnEnable passes over because m_code starts as EN.
    if (!m_textId.empty()) m_dirty = true;
}

// Late, so that a label shown during an update is never drawn untranslated.
void Label::LateUpdate() {
    if (!m_dirty) return;
    if (m_localize) return SetTextID(m_textId);
    WrapText(Text());
}

Engine::Text* Label::UiText() const {
    // Repeats the search on each call until it finds one, so a widget that appears later is still
    // picked up.
    if (!m_uiText) m_uiText = GetComponentInChildren<Engine::Text>(Inactive::SkipBelow);
    return m_uiText;
}

TextMesh* Label::Mesh() const {
    if (!m_mesh) m_mesh = GetComponentInChildren<TextMesh>(Inactive::SkipBelow);
    return m_mesh;
}

void Label::SetTextID(std::string id) {
    m_textId = std::move(id);
    if (!m_localize) return SetText(m_textId);
    // Remembered so that OnEnable can tell whether the language changed while the label was
    // inactive.
    m_code = Localization::CurrentLanguage();
    // The form with a sheet gives the key back unchanged when the sheet is empty, so a label
    // without one needs the other form.
    SetText(m_sheetId.empty() ? LocalisationId::Translate(m_textId) : LocalisationId::Translate(m_textId, m_sheetId));
}

void Label::SetArguments(std::vector<FormatArgument> arguments) {
    m_arguments = std::move(arguments);
    SetTextID(m_textId);
}

std::string Label::Text() const { return UiText() ? UiText()->GetText() : Mesh() ? Mesh()->GetText() : "missing"; }

void Label::SetText(std::string_view text) {
    WrapText(m_arguments.empty() ? std::string(text) : FormatList(text, m_arguments));
}

void Label::WrapText(std::string desiredText) {
    // Cleared before the text is laid out, because BreakIntoLines may set it again to ask for
    // another try.
    m_dirty = false;
    if (m_forceUppercase) desiredText = ToUpper(desiredText);
    if (Engine::Text* text = UiText()) return text->SetText(std::move(desiredText));
    if (TextMesh* mesh = Mesh()) WrapOnMesh(*mesh, desiredText);
}

void Label::WrapOnMesh(TextMesh& mesh, std::string_view text) {
    Transform& transform = GetTransform();
    Transform* parent = transform.Parent();
    const int place = transform.SiblingIndex();
    const Vector3 scale = transform.LocalScale();
    const Vector3 position = transform.LocalPosition();

    // Bounds are measured in world units, so the label leaves its parents and takes its waking
    // scale first. Under a parent scaled to 0.5 the lines would otherwise seem half as wide and
    // break too late.
    transform.SetParent(nullptr);
    transform.SetLocalScale(m_defaultScale);
    mesh.SetText(BreakIntoLines(mesh, text));

    transform.SetParent(parent);
    // The sibling index counts among the parent's children, so it can be restored only after the
    // label is attached again.
    transform.SetSiblingIndex(place);
    transform.SetLocalScale(scale);
    transform.SetLocalPosition(position);
}

std::string Label::BreakIntoLines(TextMesh& mesh, std::string_view text) {
    std::string result, line;
    for (const std::string& word : Split(text, " ")) {
        std::string candidate = line;
        if (!candidate.empty()) candidate += ' ';
        candidate += word;
        mesh.SetText(candidate);
        const float width = mesh.WorldBounds().Size().x;
        // With a limit of 200, a line of 180 that would grow to 260 is closed and the word starts
        // the next one. A single word that is too wide has no line before it, so it stays whole.
        if (width > m_maxWidth && !line.empty()) {
            result += std::exchange(line, word) + '\n';
        } else {
            // No size yet (no letters drawn, or none to draw them with): measure again next frame.
            if (width == 0 && !candidate.empty()) m_dirty = true;
            line = std::move(candidate);
        }
    }
    return result + line;
}

Color Label::color() const { return Mesh() ? Mesh()->Tint() : Color::White; }

void Label::SetColor(const Color& color) {
    if (TextMesh* mesh = Mesh()) mesh->SetTint(color);
}

void Label::SetFont(const FontSetting& setting) {
    m_setting = setting;
    RefreshFont();
}

// Pushes m_setting to the widget. Changes made through fontSetting() show only after this call.
void Label::RefreshFont() {
    if (Engine::Text* text = UiText()) {
        text->SetFont(m_setting.m_font);
        text->SetFontSize(m_setting.m_size);
        text->SetBold(m_setting.m_style == FontStyle::Bold || m_setting.m_style == FontStyle::BoldAndItalic);
        text->SetItalic(m_setting.m_style == FontStyle::Italic || m_setting.m_style == FontStyle::BoldAndItalic);
        text->SetMaterial(m_setting.m_material);
    } else if (TextMesh* mesh = Mesh()) {
        mesh->SetFont(m_setting.m_font);
        mesh->SetCharacterSize(m_setting.m_size);
        mesh->SetSharedMaterial(m_setting.m_material);
    }
}

}  // namespace Kestrune
