#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"
#include "framework/core/cached_behaviour.h"
#include "framework/ui/dialogs/dialog_data.h"
#include "framework/ui/dialogs/generic_popup.h"

class InteractionController;
class InteractionState;

/// The overlay on which a character's line is drawn: a popup with a layout per kind of line, a title and body, the
/// speaker's portrait, a button, a tap pointer, a deflect pointer, preset tap positions and a tap zone.
class TutorialUI final : public GenericPopup {
public:
    /// The overlay whose state is entered; none otherwise.
    static TutorialUI* Instance() { return *s_instance; }
    static void SetInstance(TutorialUI* overlay) { *s_instance = overlay; }

    RectTransform* TapPointer() const { return m_tapPointer.Get(); }
    RectTransform* DeflectPointer() const { return m_deflectPointer.Get(); }
    RectTransform* TapZone() const { return m_tapZone.Get(); }
    const std::vector<Ref<RectTransform>>& TapPositions() const { return m_tapPositions; }
    /// Whether the window pixel lies in the tap zone's rectangle, also while the layout on show hides the zone. Never
    /// without a zone.
    bool InTapZone(const Vector2& position) const;

    Characters Character() const { return m_character; }
    /// Shows that character's portrait; the automatic one leaves the portrait as it was.
    void SetCharacter(Characters character);
    /// None when no line is on show.
    const DialogData* ActiveData() const { return m_activeData ? &*m_activeData : nullptr; }

    /// Shows a line in the layout of its kind, with its texts, portrait, button and hints.
    void Show(const DialogData& data);
    using GenericPopup::Show;
    void Hide() override;

    void Enter() override;
    void Exit() override;

    /// Stands the first enemy's captain's name and clan for "_captain_", "_clan_" and "_faction_"; any other tag, or a
    /// missing captain, shows between "##" marks.
    static std::string ReplaceTags(const std::string& text);

private:
    REFLECTED(TutorialUI);
    void Awake() override;

    Ref<Text> m_title;
    Ref<Text> m_content_a;  ///< The body beside a title.
    Ref<Text> m_content_b;  ///< The body alone.
    Ref<RectTransform> m_tapPointer;
    Ref<RectTransform> m_deflectPointer;
    Ref<GameObjectGroups> m_characters;
    Ref<GameObject> m_button;  ///< Shown only for lines that a button ends.
    Ref<RectTransform> m_tapZone;
    std::vector<Ref<RectTransform>> m_tapPositions;
    std::optional<DialogData> m_activeData;
    Characters m_character = Characters::Quartermaster;

    static inline WorldLocal<Ref<TutorialUI>> s_instance;
};

/// Says its lines when its object's interaction controller enters a state, and moves the controller on to another
/// state when they are done.
class TutorialTrigger final : public CachedBehaviour, public IDialogDataProvider {
public:
    const std::vector<DialogData>& Data() const override { return m_dialogData; }
    bool KeepVisibleOnExit() const override { return m_keepVisibleOnExit; }
    void OnDialogComplete() override;
    TutorialFlags ExitFlags() const override { return m_exitFlags; }

private:
    REFLECTED(TutorialTrigger);
    void Start() override;
    void OnDestroy() override;
    void HandleStateChanged(InteractionState* state);

    Ref<InteractionState> m_triggerOnState;
    Ref<InteractionState> m_completionState;
    std::vector<DialogData> m_dialogData;
    TutorialFlags m_exitFlags = TutorialFlags::None;
    bool m_keepVisibleOnExit = false;
    Ref<InteractionController> m_controller;
};
