#pragma once

#include <string_view>

/// A graph that holds the battle HUD in its fight, for tests that spawn `UI/Battle/Hud` with it as the machine's root.
inline constexpr std::string_view HudInBattleGraph = R"(
    asset: StateDef
    class: Hud
    m_disableGameObject: false
    states: {fight: Hud+state_HudInBattle}
    links: [in -> fight]
)";
