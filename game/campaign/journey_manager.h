#pragma once

#include "framework/core/mono_singleton.h"
#include "framework/scripting/quests/quest_element.h"

/// Where the player is in the front end, as the authored states set it.
enum class JourneyLocation { Loading, Harbour, Tavern, InGame };
REFLECT_ENUM(JourneyLocation, Loading, Harbour, Tavern, InGame);

/// Which harbour menu is open, as the harbour's menus set it.
enum class JourneyMenuLocation { Unknown, Harbour_MainMenu, Harbour_Customization, Harbour_Upgrade };
REFLECT_ENUM(JourneyMenuLocation, Unknown, Harbour_MainMenu, Harbour_Customization, Harbour_Upgrade);

/// Leads the player through the front end.
class JourneyManager final : public MonoSingleton<JourneyManager>, public IElementDataProvider {
public:
    class state_PlayLevel;
    class state_SetJourneyLocation;

    /// `Loading` until a state sets another.
    JourneyLocation CurrentLocation() const { return m_currentLocation; }
    /// Tells the quests that wait on it.
    void SetCurrentLocation(JourneyLocation location) {
        m_currentLocation = location;
        SetHasUpdated(true);
    }

    JourneyMenuLocation MenuLocation() const { return m_menuLocation; }
    /// Tells the quests that wait on it.
    void SetMenuLocation(JourneyMenuLocation location) {
        m_menuLocation = location;
        SetHasUpdated(true);
    }

private:
    REFLECTED(JourneyManager);

    JourneyLocation m_currentLocation = JourneyLocation::Loading;
    JourneyMenuLocation m_menuLocation = JourneyMenuLocation::Unknown;
};
