#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"
#include "framework/ui/localisation/language.h"

/// The first scene's one component. Before the core scene exists it makes sure the game may write to storage, asking
/// the player and explaining why, waits for the store's expansion file, sets the screen resolution from the physical
/// size of the screen and then loads the core scene in place of its own. Its object outlives that load.
class FrontendLoader final : public Component {
public:
    enum class PermissionMode { Ask, Granted, Denied, Quit };

    /// The dialog's texts in one language.
    struct PermisionsLocale {
        Kestrune::Language::Code m_code = Kestrune::Language::Code::EN;
        std::string m_permissions_info_v1;  ///< While asking, with the expansion file present.
        std::string m_permissions_info_v2;  ///< While asking, with the expansion file missing.
        std::string m_permissions_info_denied;
        std::string m_permissions_next;   ///< The button while asking.
        std::string m_permissions_close;  ///< The button after a refusal.

        REFLECTED_RECORD(PermisionsLocale);
    };

    static constexpr std::string_view CoreScene = "01-Core";

    /// Bound to the dialog's only button.
    void ButtonPressed();
    /// The platform's answer to the request for storage.
    void HandlePermissions(bool success);
    void WriteAccessGranted();
    void WriteAccessDenied();
    /// Without a text the dialog is hidden.
    void SetDialogText(const std::string& context, const std::string& button);

    PermissionMode Permissions() const { return m_permissions; }
    /// The row that the start-up shows: that of the device's language, else English, else the first; empty texts when
    /// there are no rows.
    PermisionsLocale ChosenRow() const;
    /// Whether the start-up has loaded the core scene and ended.
    bool HasFinished() const { return m_finished; }

private:
    REFLECTED(FrontendLoader);
    void Awake() override;
    void Start() override;

    Routine StartUp();
    bool checkIfObbExists();
    Routine LoadExpansionFile();
    void ChangeResolution();
    void SetResolution(int width, int height);

    Ref<RectTransform> m_splashScreen;
    Ref<RectTransform> m_permissionsRoot;
    Ref<Text> m_textLbl;
    Ref<Text> m_buttonLbl;
    std::vector<PermisionsLocale> m_permisionsLocalisation;
    PermissionMode m_permissions = PermissionMode::Ask;
    bool m_obbExists = false;
    std::string m_expPath;
    bool m_finished = false;
};
REFLECT_ENUM(FrontendLoader::PermissionMode, Ask, Granted, Denied, Quit);
