#pragma once

#include "framework/core/states/state_behaviour.h"
#include "framework/ui/dialogs/simple_dialog_controller.h"
#include "framework/ui/dialogs/ui_simple_dialog_data_store.h"

/// The host of the message dialogs, which share one data store and so show one message at a time. Whoever shows one
/// from code hears its buttons on the click bus, and hides it again.
///
/// Showing anything needs a host that has started; hiding does not.
class BaseDialogs final : public StateBehaviour {
public:
    enum Dialogs { SimpleCenter, SimpleLeft, SimpleRight, RepairSails, NumDialogs };

    /// Shows its node's data object, a `SimpleDialogObject`, and leaves by the button that is pressed.
    class state_SimpleDialog;
    class state_Spinner;

    static Ref<BaseDialogs> Instance();
    static UISimpleDialogDataStore& SimpleDialogData();

    /// The record is read only when the panel unrolls, a few frames later.
    static void ShowSimple(SimpleDialogObject& data);
    static void ShowSimple(SimpleDialogType type, Characters character, const std::string& sheet,
                           const std::string& titleId, const std::string& contentId,
                           const std::vector<std::string>& buttonIds);
    /// In the centre, spoken by whoever is at hand.
    static void ShowSimple(const std::string& sheet, const std::string& titleId, const std::string& contentId,
                           const std::vector<std::string>& buttonIds);
    /// Refills the host's own record, if there is a host.
    static void SetData(SimpleDialogType type, Characters character, const std::string& sheet,
                        const std::string& titleId, const std::string& contentId,
                        const std::vector<std::string>& buttonIds);
    /// The centre, left and right panels.
    static void HideSimple();

    static void ShowRepairsDialog();
    static void HideRepairsDialog();
    static void ShowSmallSpinner();
    static void HideSmallSpinner();
    static void ShowFacebookOptions();
    static void HideFacebookOptions();

    void Enter() override { BecomeHost(); }

private:
    REFLECTED(BaseDialogs);
    void Start() override { BecomeHost(); }
    void Update() override;
    void OnDestroy() override;
    void BecomeHost();
    void UpdateDialogContent(SimpleDialogController&);

    Ref<FadeController> m_simpleDialog;
    Ref<FadeController> m_leftDialog;
    Ref<FadeController> m_rightDialog;
    Ref<FadeController> m_facebookOptions;
    Ref<FadeController> m_smallSpinner;
    Ref<FadeController> m_repairsDialog;
    Ref<UISimpleDialogDataStore> m_data;
    Ref<SimpleDialogObject> m_nextData;
    Ref<SimpleDialogObject> m_localData;
    std::array<std::optional<SimpleDialogController>, NumDialogs> m_dialogs;  ///< None unless it is the host.
};
