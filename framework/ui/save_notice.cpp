/*
 * Polls the state of saving on each update and moves between three showings, which one method
 * applies to the panel and its label.
 */
#include "framework/ui/save_notice.h"

#include "engine/assets/content_check.h"
#include "engine/base/time.h"
#include "engine/device/saving.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/label.h"
#include "framework/ui/localisation/localization.h"

REFLECT(SaveNotice, CachedBehaviour) {
    FIELD(m_panel);
    FIELD(m_text);
    FIELD(m_sheet).Is(Kestrune::SheetName());
    FIELD(m_failingText);
    FIELD(m_savedText);
    FIELD(m_savedSeconds);
}

void SaveNotice::Start() {
    if (m_panel) m_panel->GetGameObject().SetActive(false);
}

void SaveNotice::Update() {
    const bool failing = Saving::Failing();
    if (failing && m_showing != Showing::Failing) {
        Show(Showing::Failing);
    } else if (!failing && m_showing == Showing::Failing) {
        // Reached only from Failing, so saves that never failed show nothing.
        Show(Showing::Saved);
        // Real time runs on while the game's time is scaled or stopped. Shown at 100 with 4
        // seconds, it hides at 104.
        m_hideAt = Time::Realtime() + m_savedSeconds;
    } else if (m_showing == Showing::Saved && Time::Realtime() >= m_hideAt) {
        Show(Showing::Nothing);
    }
}

void SaveNotice::Show(Showing showing) {
    // Stored before the references are tested, so the states still advance without a panel.
    m_showing = showing;
    if (!m_panel || !m_text) return;
    m_panel->GetGameObject().SetActive(showing != Showing::Nothing);
    if (showing == Showing::Nothing) return;
    m_text->SetSheetID(m_sheet);
    m_text->SetTextID(showing == Showing::Failing ? m_failingText : m_savedText);
}

void SaveNotice::Check(ContentCheck& check) const {
    if (!m_panel || !m_text) check.Problem("a SaveNotice needs m_panel and m_text");
}
