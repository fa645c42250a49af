/*
 * Runs a screen for trying out widgets, whose results appear through the bound store. `Start`
 * resets and fills the store. Clicks arrive at `state_Idle`, which keeps the dialog's button for
 * itself and hands the rest to the gallery; that changes the store, the filters, the language, the
 * time scale or the cover. `Update` only ends a cover that is due. Filters and time scale reach
 * beyond this screen, so `OnDestroy` puts them back.
 */
#include "framework/ui/developer/widgets_gallery.h"

#include "engine/reflection/reflect.h"
#include "framework/core/states/state.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/faders/fade_panel.h"
#include "framework/ui/localisation/label.h"
#include "framework/ui/localisation/localization.h"

using Kestrune::Localization;
using Code = Kestrune::Language::Code;

namespace {

constexpr std::string_view CoverModes[] = {"enter", "normal", "loading", "loading_logo", "loading_plain", "logo_only"};
/// Real seconds, long enough for the spinner to show.
constexpr double CoverTime = 1.5;

}  // namespace

REFLECT(WidgetEntry, Kestrune::DataStore) {
    PROPERTY(Number);
    PROPERTY(Title);
    PROPERTY(Price);
    PROPERTY(Picture);
}

REFLECT(UIWidgetsDataStore, Kestrune::DataStoreObject) {
    PROPERTY(Entries);
    PROPERTY(Picked);
    PROPERTY(Snapped);
    PROPERTY(Clicks);
    PROPERTY(LeftBy);
    PROPERTY(Filtered);
    PROPERTY(Paused);
    PROPERTY(Cover);
}

REFLECT(WidgetsGallery, StateBehaviour) {
    FIELD(m_store);
    FIELD(m_list);
    FIELD(m_filterButton);
    FIELD(m_count);
    EXITS();
}

void UIWidgetsDataStore::Fill(int count, int focus) {
    static constexpr const char* Pictures[] = {"cannon",     "weapon_chain", "telescope", "armour",
                                               "figurehead", "tankard",      "chest"};
    Kestrune::ObservableList<WidgetEntry>::Items entries;
    for (int number = 0; number < count; ++number) {
        auto& entry = *entries.emplace_back(std::make_shared<WidgetEntry>());
        entry.SetNumber(number);
        entry.SetTitle(Localization::Format("id_cask;widgets", number));
        // Prices climb in steps of 25 and start over after 40 entries: number 0 costs 25, 39 costs
        // 1000 and 40 costs 25 again.
        entry.SetPrice(25 * (number % 40 + 1));
        // The seven pictures repeat, so entry 7 has the cannon again.
        entry.SetPicture(Resources::Load<Sprite>(Format("Art/Icons/{0}", Pictures[number % std::size(Pictures)])));
    }
    SetEntries(Kestrune::ObservableList<WidgetEntry>::UpdateList(m_entries, std::move(entries), focus));
}

void WidgetsGallery::Start() {
    // The language has to be set before `Fill`, which stores titles already translated.
    Localization::SetLanguage(Code::EN, true);
    // Entries count from 0, so -1 stands for none.
    m_store->SetPicked(-1);
    m_store->SetSnapped(-1);
    m_store->SetClicks(0);
    m_store->SetLeftBy("");
    m_store->SetFiltered(false);
    m_store->SetPaused(false);
    m_store->SetCover("");
    m_store->Fill(m_count, 0);
    if (m_list) m_list->OnNewFocus.Add(this, &WidgetsGallery::HandleNewFocus);
}

void WidgetsGallery::OnDestroy() {
    // `Filtered` tells whether the gallery's own filter is on the stack. Popping without it could
    // take away somebody else's.
    if (m_store && m_store->Filtered()) ButtonHandler::PopButtonFilters();
    // Leaving during a pause would otherwise keep the scale at 0.
    Time::SetScale(1);
}

void WidgetsGallery::HandleNewFocus(GameObject* row) {
    if (const auto* entry = ExtensionMethods::GetViewModel<WidgetEntry>(row)) m_store->SetSnapped(entry->Number());
}

bool WidgetsGallery::HandleButton(std::string_view name, ButtonHandler& button) {
    using GameExtensionMethods::IsButton;
    if (IsButton(name, "entry")) {
        const auto* entry = ExtensionMethods::GetViewModel<WidgetEntry>(&button.GetGameObject());
        // A button with no entry behind it clears the pick.
        m_store->SetPicked(entry ? entry->Number() : -1);
    } else if (IsButton(name, "guarded")) {
        m_store->SetClicks(m_store->Clicks() + 1);
    } else if (IsButton(name, "filter")) {
        if (m_store->Filtered()) {
            ButtonHandler::PopButtonFilters();
        } else {
            // The filter holds a single identifier, so buttons with any other are disabled until
            // the pop.
            ButtonHandler::PushButtonFilters({m_filterButton});
        }
        m_store->SetFiltered(!m_store->Filtered());
    } else if (IsButton(name, "language")) {
        SwitchLanguage();
    } else if (IsButton(name, "fade")) {
        CoverInTurn();
    } else if (IsButton(name, "pause")) {
        m_store->SetPaused(!m_store->Paused());
        // Covers are timed by `Realtime`, so a pause does not hold them up.
        Time::SetScale(m_store->Paused() ? 0 : 1);
    } else {
        // An untaken click goes on to the next handler on the bus.
        return false;
    }
    return true;
}

/// As the game's language menu does: every label is translated again, and the store refills what it has translated.
void WidgetsGallery::SwitchLanguage() {
    Localization::SetLanguage(Localization::CurrentLanguage() == Code::FR ? Code::EN : Code::FR, true);
    for (Kestrune::Label* label : FindObjectsOfType<Kestrune::Label>()) label->UpdateLanguage();
    // Refilling keeps the focus on the snapped entry; before any has snapped, -1 becomes 0.
    m_store->Fill(m_count, std::max(m_store->Snapped(), 0));
}

/// The overlay takes each mode in turn, and uncovers the screen by itself.
void WidgetsGallery::CoverInTurn() {
    // The counter runs on and the remainder wraps it: with six modes, the seventh click gives
    // "enter" again.
    const std::string_view mode = CoverModes[m_nextCover++ % std::size(CoverModes)];
    FadePanel::FadeOut(mode);
    m_store->SetCover(std::string(mode));
    // Another click during a cover moves the end back, so the newer mode gets its full time.
    m_uncoverAt = Time::Realtime() + CoverTime;
}

void WidgetsGallery::Update() {
    // 0 means that no cover is waiting to end. It is set again below, so `FadeIn` is called once
    // for each wait.
    if (m_uncoverAt == 0 || Time::Realtime() < m_uncoverAt) return;
    m_uncoverAt = 0;
    FadePanel::FadeIn();
    m_store->SetCover("");
}

class WidgetsGallery::state_Idle final : public HandleButtonsState<WidgetsGallery> {
    STATE(state_Idle) {
        ENTRIES("enter", "button0", "button1", "button2", "back");
        EXITS("dialog");
    }

    void Enter() override {
        // The base subscribes to the click bus; without this call the state would hear no buttons.
        HandleButtonsState::Enter();
        // Entry 0 leaves `LeftBy` as it was, and any later one writes its name there.
        if (stateReference()->EntryIndex() > 0) Owner()->m_store->SetLeftBy(stateReference()->EntryName());
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        // The dialog is an exit of this state, so its button is dealt with here and not in the
        // gallery.
        if (!GameExtensionMethods::IsButton(name, "show_dialog")) return Owner()->HandleButton(name, button);
        RequestExit("dialog");
        return true;
    }
};
