#pragma once

#include "engine/render/sprite.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/ui/binding/observable_list.h"
#include "framework/ui/binding/ui_bind_list.h"
#include "framework/ui/buttons/button_handler.h"

/// One row of the developer scene's long list.
class WidgetEntry final : public Kestrune::DataStore {
public:
    NOTIFYING(int, Number, m_number);
    NOTIFYING(std::string, Title, m_title);
    NOTIFYING(int, Price, m_price);
    NOTIFYING(Ref<Sprite>, Picture, m_picture);

private:
    REFLECTED(WidgetEntry);
};

/// What the developer scene of widgets shows, and what a play test reads back of it.
class UIWidgetsDataStore final : public Kestrune::DataStoreObject {
public:
    NOTIFYING(Kestrune::ListOf<WidgetEntry>, Entries, m_entries);
    NOTIFYING(int, Picked, m_picked, -1);      ///< The number of the row last pressed.
    NOTIFYING(int, Snapped, m_snapped, -1);    ///< The number of the row that the list last snapped to.
    NOTIFYING(int, Clicks, m_clicks);          ///< Taken by the guarded button.
    NOTIFYING(std::string, LeftBy, m_leftBy);  ///< The exit by which the dialog was last left.
    NOTIFYING(bool, Filtered, m_filtered);
    NOTIFYING(bool, Paused, m_paused);
    NOTIFYING(std::string, Cover, m_cover);  ///< The mode of the overlay while it covers the screen, else empty.

    /// Its titles are in the active language. The list centres on the focus.
    void Fill(int count, int focus);

private:
    REFLECTED(UIWidgetsDataStore);
};

/// The developer scene that puts every widget to work: a long snapping list, a message dialog over the blurred
/// background, a button filter, the language, the game's time scale and the overlay in each of its modes.
class WidgetsGallery final : public StateBehaviour {
public:
    /// Hears the scene's buttons. Its entry names the way the dialog was left.
    class state_Idle;

private:
    REFLECTED(WidgetsGallery);
    void Start() override;
    void OnDestroy() override;
    bool HandleButton(std::string_view name, ButtonHandler& button);
    void HandleNewFocus(GameObject* row);
    void SwitchLanguage();
    void Update() override;
    void CoverInTurn();

    Ref<UIWidgetsDataStore> m_store;
    Ref<Kestrune::UIBindList> m_list;
    Ref<Identifier> m_filterButton;  ///< The filter leaves only this button working.
    int m_count = 200;
    int m_nextCover = 0;
    double m_uncoverAt = 0;  ///< Real seconds; 0 while the overlay is not covering.
};
