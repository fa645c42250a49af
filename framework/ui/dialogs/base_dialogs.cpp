/*
 * Runs the message dialogs through one host object, which the static calls look up. A request to
 * show puts its record in a single slot and asks a panel's controller to open. The host's Update
 * polls the controllers, and the one that begins to unroll hands the record in the slot to the
 * shared data store. A state wraps the same calls for flows and leaves by the button pressed,
 * while the spinner and the Facebook options bypass the controllers and drive their faders
 * directly.
 */
#include "framework/ui/dialogs/base_dialogs.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/dialogs/dialog_animator.h"

namespace {
WorldLocal<Ref<BaseDialogs>> instance;
}

REFLECT(BaseDialogs, StateBehaviour) {
    FIELD(m_simpleDialog);
    FIELD(m_leftDialog);
    FIELD(m_rightDialog);
    FIELD(m_facebookOptions);
    FIELD(m_smallSpinner);
    FIELD(m_repairsDialog);
    FIELD(m_data);
    EXITS();
}

Ref<BaseDialogs> BaseDialogs::Instance() { return *instance; }

UISimpleDialogDataStore& BaseDialogs::SimpleDialogData() { return *Instance()->m_data; }

// The record goes into the slot before the panel is asked to open, because UpdateDialogContent
// reads the slot only when unrolling begins. The slot holds one record: if B is requested while
// the panel for A is still fading in, that panel unrolls with B.
void BaseDialogs::ShowSimple(SimpleDialogObject& data) {
    BaseDialogs& host = *Instance();
    host.m_nextData = &data;
    switch (data.DialogType) {
        case SimpleDialogType::Center: return host.m_dialogs[SimpleCenter]->Show();
        case SimpleDialogType::Left: return host.m_dialogs[SimpleLeft]->Show();
        case SimpleDialogType::Right: return host.m_dialogs[SimpleRight]->Show();
    }
}

void BaseDialogs::ShowSimple(SimpleDialogType type, Characters character, const std::string& sheet,
                             const std::string& titleId, const std::string& contentId,
                             const std::vector<std::string>& buttonIds) {
    // Text given by ids goes through the host's own record, so the caller needs no asset, but each
    // such call overwrites the record of the one before.
    SetData(type, character, sheet, titleId, contentId, buttonIds);
    ShowSimple(*Instance()->m_localData);
}

void BaseDialogs::ShowSimple(const std::string& sheet, const std::string& titleId, const std::string& contentId,
                             const std::vector<std::string>& buttonIds) {
    ShowSimple(SimpleDialogType::Center, Characters::Auto, sheet, titleId, contentId, buttonIds);
}

// Changes only the record. It neither opens a panel nor touches the store, which is updated when a
// panel next unrolls.
void BaseDialogs::SetData(SimpleDialogType type, Characters character, const std::string& sheet,
                          const std::string& titleId, const std::string& contentId,
                          const std::vector<std::string>& buttonIds) {
    if (Instance()) Instance()->m_localData->SetData(type, character, sheet, titleId, contentId, buttonIds);
}

// The caller need not know which panel is up: hiding one that is already closed changes nothing.
// The repairs panel has its own call and is left alone.
void BaseDialogs::HideSimple() {
    if (!Instance()) return;
    for (const Dialogs panel : {SimpleCenter, SimpleLeft, SimpleRight}) Instance()->m_dialogs[panel]->Hide();
}

void BaseDialogs::ShowRepairsDialog() { Instance()->m_dialogs[RepairSails]->Show(); }

void BaseDialogs::HideRepairsDialog() {
    if (Instance()) Instance()->m_dialogs[RepairSails]->Hide();
}

void BaseDialogs::ShowSmallSpinner() { Instance()->m_smallSpinner->Show(); }

void BaseDialogs::HideSmallSpinner() {
    if (Instance()) Instance()->m_smallSpinner->Hide();
}

void BaseDialogs::ShowFacebookOptions() { Instance()->m_facebookOptions->Show(); }

void BaseDialogs::HideFacebookOptions() {
    if (Instance()) Instance()->m_facebookOptions->Hide();
}

// Start and Enter both lead here, and whichever comes first does the work. The early return keeps
// a later call from replacing the controllers, which would put an open panel's state back to
// closed. It also leaves a second component without controllers while there is a host.
void BaseDialogs::BecomeHost() {
    if (Instance()) return;
    *instance = this;
    m_localData = &CreateAsset<SimpleDialogObject>();
    const auto updateContent = std::bind_front(&BaseDialogs::UpdateDialogContent, this);
    m_dialogs[SimpleCenter].emplace(m_simpleDialog, updateContent);
    m_dialogs[SimpleLeft].emplace(m_leftDialog, updateContent);
    m_dialogs[SimpleRight].emplace(m_rightDialog, updateContent);
    // The repairs panel shows the store as its state set it; the last message's record is not laid over it.
    m_dialogs[RepairSails].emplace(m_repairsDialog, nullptr);
}

void BaseDialogs::Update() {
    // The entries are empty in a component that did not become the host, hence the test.
    for (auto& dialog : m_dialogs) {
        if (dialog) dialog->Update();
    }
}

void BaseDialogs::OnDestroy() { DestroyAsset(m_localData); }

// Runs at each unrolling, including the one that gives an open panel new content. The panel that
// asks makes no difference, since the slot holds the last request.
void BaseDialogs::UpdateDialogContent(SimpleDialogController&) { m_data->UpdateData(m_nextData); }

// Keeps a dialog up for as long as the state is active: Enter shows it, a press asks for an exit,
// and Exit takes it down. The record is held only in between, so a null one tells Exit that there
// is nothing to undo.
class BaseDialogs::state_SimpleDialog final : public HandleButtonsState<BaseDialogs> {
    STATE(state_SimpleDialog) {
        EXITS("button0", "button1", "button2", "back", "error");
        DATA_OBJECT(SimpleDialogObject);
    }

    void Enter() override {
        HandleButtonsState::Enter();
        m_data = stateReference()->DataObject<SimpleDialogObject>();
        // Nothing has been raised yet, so leaving by "error" needs no lowering.
        if (!m_data) return RequestExit("error");
        // Exit lowers the background under this same condition, which keeps the animator's count
        // of raises balanced.
        if (m_data->background) DialogAnimator::ShowBackground();
        ShowSimple(*m_data);
    }

    bool HandleButton(std::string_view name, ButtonHandler&) override {
        // The button names double as exit names, so the one that matches is passed on as the exit.
        for (const char* button : {"button0", "button1", "button2"}) {
            if (!GameExtensionMethods::IsButton(name, button)) continue;
            SafeExit(button);
            return true;
        }
        // A press of "back" on a dialog that does not allow it is reported as not handled, just
        // like an unknown name.
        if (!m_data || !m_data->allowBack || !GameExtensionMethods::IsButton(name, "back")) return false;
        RequestExit("back");
        return true;
    }

    void Exit() override {
        // A reset exits twice, and the second time must not lower a background that something else has raised.
        if (const SimpleDialogObject* shown = std::exchange(m_data, nullptr)) {
            HideSimple();
            if (shown->background) DialogAnimator::HideBackground();
        }
        HandleButtonsState::Exit();
    }

    Ref<SimpleDialogObject> m_data;
};

class BaseDialogs::state_Spinner final : public State<BaseDialogs> {
    STATE(state_Spinner) {
        ENTRIES("show", "hide");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        // The index follows the order of the entries: 0 is "show", and "hide" takes the other
        // branch.
        if (stateReference()->EntryIndex() == 0) {
            ShowSmallSpinner();
        } else {
            HideSmallSpinner();
        }
        ExitDefault();
    }
};
