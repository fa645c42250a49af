#pragma once

#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/dialogs/characters.h"
#include "framework/ui/localisation/localisation_id.h"

/// What the player's ship may not do while a line is up.
enum class TutorialFlags { None = 0, DisableMovement = 1, DisableFiring = 2, DisableLook = 4 };
REFLECT_ENUM(TutorialFlags, None, DisableMovement, DisableFiring, DisableLook);
FLAG_OPERATORS(TutorialFlags);

/// One line that a character says over the play field.
struct DialogData {
    /// The overlay has a group of each name.
    enum class DialogTypes { DefaultDialog, TapScreenDialog, SwipeDialog, DeflectDialog };
    /// What ends the line.
    enum class TapType { OnUp, OnDown, TimeOut, Button, None, Deflect };

    DialogTypes m_dialogType = DialogTypes::DefaultDialog;
    float m_delay = 0;  ///< Scaled seconds.
    TapType m_tapType = TapType::Button;
    Characters m_character = Characters::Quartermaster;
    bool m_showTitle = false;
    LocalisationId m_title;
    LocalisationId m_localisation;
    TutorialFlags m_flags = TutorialFlags::None;
    Ref<GameObject> m_trajectoryTo;  ///< What the shot's trajectory and the tap pointer lead to.
    bool m_freezeGame = false;
    IdentifierList m_hints;
    float m_timeOutDuration = -1;  ///< Real seconds; 0 or less means 4.

    REFLECTED_RECORD(DialogData);
};
REFLECT_ENUM(DialogData::DialogTypes, DefaultDialog, TapScreenDialog, SwipeDialog, DeflectDialog);
REFLECT_ENUM(DialogData::TapType, OnUp, OnDown, TimeOut, Button, None, Deflect);

/// The role of whatever has lines to be said, one after the other.
class IDialogDataProvider {
public:
    virtual ~IDialogDataProvider() = default;

    virtual const std::vector<DialogData>& Data() const = 0;
    /// Whether the overlay and the trajectory stay up after the last line.
    virtual bool KeepVisibleOnExit() const = 0;
    /// Once, after the last line.
    virtual void OnDialogComplete() = 0;
    /// The restrictions that hold afterwards.
    virtual TutorialFlags ExitFlags() const = 0;
};

/// Lines kept as an asset.
class DialogObject final : public Asset, public IDialogDataProvider {
public:
    Event<DialogObject&> OnDialogObjectComplete;

    const std::vector<DialogData>& Data() const override { return m_dialogData; }
    bool KeepVisibleOnExit() const override { return m_keepVisibileOnExit; }
    void OnDialogComplete() override { OnDialogObjectComplete(*this); }
    TutorialFlags ExitFlags() const override { return m_exitFlags; }

private:
    REFLECTED(DialogObject);

    std::vector<DialogData> m_dialogData;
    bool m_keepVisibileOnExit = false;
    TutorialFlags m_exitFlags = TutorialFlags::None;
};

/// Marks an object as part of a dialog.
class Dialog final : public Component {
    REFLECTED(Dialog);
};
