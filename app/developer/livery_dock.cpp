/*
 * Builds one ship per livery on the first Show, parents each to its berth and keeps them in
 * m_ships. Later calls find that list filled and only enable the camera.
 */
#include "app/developer/livery_dock.h"

#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "game/combat/ship.h"
#include "game/items/cosmetic_items.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"

REFLECT(DockLivery) {
    FIELD(paint);
    FIELD(pattern);
    FIELD(sail);
    FIELD(berth);
}

REFLECT(LiveryDock, Component) {
    FIELD(m_hull);
    FIELD(m_liveries);
    FIELD(m_camera);
    METHOD(Show);
}

void LiveryDock::Show() {
    if (m_ships.empty() && m_hull) {
        for (const DockLivery& livery : m_liveries) {
            ShipLoadout loadout(*m_hull);
            for (Kestrune::Item* item :
                 std::initializer_list<Kestrune::Item*>{livery.paint, livery.pattern, livery.sail}) {
                // A livery may leave out items; the loadout then keeps whatever it holds for that
                // slot.
                if (item) loadout.EquipItem(*item);
            }
            Ship* ship = loadout.BuildShip(false);
            if (!ship) continue;
            ship->BakeMaterial();
            Transform& node = ship->GetTransform();
            node.SetParent(livery.berth ? livery.berth.Get() : &GetTransform());
            // Cleared after parenting, because local values are relative to the parent: the ship
            // then sits exactly on its berth, or on the dock itself when none is set.
            node.SetLocalPosition({});
            node.SetLocalRotation({});
            m_ships.emplace_back(ship);
        }
    }
    if (m_camera) m_camera->SetEnabled(true);
}
