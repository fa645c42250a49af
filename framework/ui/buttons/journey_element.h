#pragma once

#include "framework/ui/buttons/button_handler.h"

namespace Kestrune {
class Label;
}

/// A marker that points the player at the part of the screen for which its identifier stands.
class JourneyElement final : public Component {
public:
    /// Those that `ShowHints` has shown. They stay listed when hidden, so it shows each only once.
    static std::vector<Ref<JourneyElement>>& Elements();
    /// Shows the elements of these identifiers below every object tagged "ui_root", and the buttons' hints for them.
    static void ShowHints(const IdentifierList& ids);
    static void HideHints(const IdentifierList& ids);

    Identifier* Id() const { return m_identifier; }
    void SetId(Identifier* id);
    void Show();
    void Hide();

private:
    REFLECTED(JourneyElement);
    bool IsAmong(const IdentifierList& ids) const { return Id() && Contains(ids, Id()); }
    void RefreshLabel();

    Ref<Kestrune::Label> m_label;
    Ref<Identifier> m_identifier;
};
