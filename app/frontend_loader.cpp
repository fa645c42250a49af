/*
 * Takes the game from its first scene to the core scene in one routine, StartUp. The routine waits
 * by polling m_permissions, which the dialog's button and the platform's answer change from
 * outside. checkIfObbExists runs first, as its result selects the dialog's text and later decides
 * whether LoadExpansionFile has to fetch anything. The resolution is set after that, just before
 * the core scene is loaded.
 */
#include "app/frontend_loader.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/scene_loading.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/game_settings.h"
#include "game/battle/render_screen.h"

REFLECT(FrontendLoader::PermisionsLocale) {
    FIELD(m_code);
    FIELD(m_permissions_info_v1);
    FIELD(m_permissions_info_v2);
    FIELD(m_permissions_info_denied);
    FIELD(m_permissions_next);
    FIELD(m_permissions_close);
}

REFLECT(FrontendLoader, Component) {
    FIELD(m_splashScreen);
    FIELD(m_permissionsRoot);
    FIELD(m_textLbl);
    FIELD(m_buttonLbl);
    FIELD(m_permisionsLocalisation);
    METHOD(ButtonPressed);
}

namespace {

using Kestrune::Language::Code;

/// The screen of the core scene is drawn for this many rows of pixels.
constexpr float BudgetHeight = 768;
constexpr float PollSeconds = 0.5f;
constexpr int PreferredRefreshRate = 30;

// A language without a case falls back to English. A new row of texts needs a case here, or its
// language will not select it.
Code RowCodeFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::French: return Code::FR;
        case SystemLanguage::German: return Code::DE;
        case SystemLanguage::Italian: return Code::IT;
        // Portuguese players read the Spanish texts: there is no row of their own.
        case SystemLanguage::Portuguese:
        case SystemLanguage::Spanish: return Code::ES;
        default: return Code::EN;
    }
}

/// The device's store holds the expansion file only on a phone.
bool RunsOnPhone() { return Device::Current().isPhone; }

void SetShown(const Ref<RectTransform>& root, bool shown) {
    if (root) root->GetGameObject().SetActive(shown);
}

}  // namespace

// StartUp still has to set m_finished after the core scene has replaced this one, so the object
// must live on.
void FrontendLoader::Awake() { KeepAcrossScenes(GetGameObject()); }

void FrontendLoader::Start() { StartRoutine(StartUp()); }

// Example: a Portuguese device asks for the ES row, then for EN, then takes the first row in the
// list. If two rows have the same code, the earlier one is used.
FrontendLoader::PermisionsLocale FrontendLoader::ChosenRow() const {
    const auto withCode = [this](Code code) {
        return std::ranges::find(m_permisionsLocalisation, code, &PermisionsLocale::m_code);
    };
    auto row = withCode(RowCodeFor(Device::Current().language));
    if (row == m_permisionsLocalisation.end()) row = withCode(Code::EN);
    if (row == m_permisionsLocalisation.end()) row = m_permisionsLocalisation.begin();
    if (row == m_permisionsLocalisation.end()) return {};
    return *row;
}

Routine FrontendLoader::StartUp() {
    Device& device = Device::Current();
    const PermisionsLocale row = ChosenRow();
    // Must come before the dialog text is chosen, and it also fills m_expPath, which
    // LoadExpansionFile polls later.
    m_obbExists = checkIfObbExists();

    if (device.hasStoragePermission) {
        SetShown(m_splashScreen, true);
        SetShown(m_permissionsRoot, false);
        m_permissions = PermissionMode::Granted;
    } else {
        SetShown(m_splashScreen, false);
        // Added before the dialog is shown, so the handler is in place by the time the button can
        // send the request. Without it the answer would not reach m_permissions and the loop below
        // would not end.
        device.OnPermissionAnswered.Add(this, &FrontendLoader::HandlePermissions);
        SetDialogText(m_obbExists ? row.m_permissions_info_v1 : row.m_permissions_info_v2, row.m_permissions_next);
        while (m_permissions == PermissionMode::Ask) {
            Log::Info("Waiting for permission responce.");
            co_await EndOfFrame();
        }
        device.OnPermissionAnswered.Remove(this, &FrontendLoader::HandlePermissions);
    }

    // After a refusal the routine waits for the button to set Quit and then returns early: the
    // core scene is not loaded and m_finished stays false.
    if (m_permissions == PermissionMode::Denied) {
        SetDialogText(row.m_permissions_info_denied, row.m_permissions_close);
        while (m_permissions != PermissionMode::Quit) co_await EndOfFrame();
        co_await NextFrame();
        co_return;
    }

    SetShown(m_splashScreen, true);
    SetShown(m_permissionsRoot, false);
    co_await LoadExpansionFile();

    ChangeResolution();
    co_await EndOfFrame();
    co_await EndOfFrame();

    Log::Info("FrontendLoad - Load {0}", CoreScene);
    const std::shared_ptr<SceneRequest> load = Scenes::Load(std::string(CoreScene));
    co_await load;
    co_await NextFrame();
    m_finished = true;
}

// What the one button does depends on the mode: it sends the request while asking and quits after
// a refusal. In the other two modes a press does nothing.
void FrontendLoader::ButtonPressed() {
    switch (m_permissions) {
        case PermissionMode::Ask:
            Log::Info("ButtonPressed - Ask");
            // Empty texts hide the dialog while the platform's answer is awaited. The mode stays
            // Ask, so StartUp keeps waiting.
            SetDialogText({}, {});
            Device::Current().RequestStoragePermission();
            break;
        case PermissionMode::Denied:
            Log::Info("ButtonPressed - Denied");
            SetDialogText({}, {});
            // Ends the second wait in StartUp.
            m_permissions = PermissionMode::Quit;
            Application::Quit();
            break;
        case PermissionMode::Granted:
        case PermissionMode::Quit: break;
    }
}

// Only changes the mode; StartUp notices it when its loop next runs and goes on from there.
void FrontendLoader::HandlePermissions(bool success) {
    Log::Info("HandlePermissions");
    if (success) {
        WriteAccessGranted();
    } else {
        WriteAccessDenied();
    }
}

void FrontendLoader::WriteAccessGranted() {
    Log::Info("WriteAccessGranted");
    m_permissions = PermissionMode::Granted;
}

void FrontendLoader::WriteAccessDenied() {
    Log::Info("WriteAccessDenied");
    m_permissions = PermissionMode::Denied;
}

void FrontendLoader::SetDialogText(const std::string& context, const std::string& button) {
    // The button's text is not looked at in this case, and both labels keep their old texts under
    // the hidden root.
    if (context.empty()) {
        SetShown(m_permissionsRoot, false);
        return;
    }
    SetShown(m_permissionsRoot, true);
    if (m_textLbl) m_textLbl->SetText(context);
    if (m_buttonLbl) m_buttonLbl->SetText(button);
}

// Returns true off the phone, where no expansion file is needed. On a phone without an expansion
// folder it asks the application to quit and returns false.
bool FrontendLoader::checkIfObbExists() {
    if (!RunsOnPhone()) {
        Log::Info("checkIfObbExists - non android");
        return true;
    }
    m_expPath = Device::Current().expansionFolder.string();
    if (m_expPath.empty()) {
        Log::Info("checkIfObbExists - error");
        Application::Quit();
        return false;
    }
    if (!Device::FindExpansionFile(m_expPath).empty()) {
        Log::Info("checkIfObbExists - exists");
        return true;
    }
    Log::Info("checkIfObbExists - missing");
    return false;
}

// Relies on checkIfObbExists having set m_obbExists and m_expPath. Each path waits at least one
// frame before it ends.
Routine FrontendLoader::LoadExpansionFile() {
    Log::Info("LoadExpansionFile - IGNORE_EXPANSION not defined");
    if (!RunsOnPhone()) {
        co_await NextFrame();
        co_return;
    }
    if (m_obbExists) {
        Log::Info("LoadExpansionFile - everything fine");
        co_await NextFrame();
        co_return;
    }
    // The store gives no progress and may take as long as it likes: the splash stays up until the file is there.
    Device::Current().FetchExpansionFile();
    while (Device::FindExpansionFile(m_expPath).empty()) co_await Seconds(PollSeconds);
    co_await NextFrame();
}

// Keeps the screen's shape and limits the number of pixels. On a 1920 by 1080 screen, height /
// width is 0.5625, 768 / 0.5625 is about 1365 columns, and times 768 rows that gives a budget of
// about 1,048,576 pixels.
void FrontendLoader::ChangeResolution() {
    Log::Info("FrontendLoad - ChangeResolution");
    Log::Info("screen dpi = {0}", Screen::Dpi());
    GameSettings::MeasureScreen();

    // Converted to float before dividing: as integers, 1080 / 1920 would be 0 and the budget would
    // have no finite value.
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    const float budget = BudgetHeight / (height / width) * BudgetHeight;
    const auto [w, h] = RenderScreen::CalculateResolution(budget);
    SetResolution(static_cast<int>(w), static_cast<int>(h));
}

// The screen and GameSettings get the same size, so the two must be changed together. Fractions of
// a pixel were cut off by the caller.
void FrontendLoader::SetResolution(int width, int height) {
    Screen::RequestResolution(
        {.width = width, .height = height, .fullScreen = true, .refreshRate = PreferredRefreshRate});
    GameSettings::ApplyResolution(width, height);
}
