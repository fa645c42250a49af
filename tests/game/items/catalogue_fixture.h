#pragma once

#include "game/items/item_manager.h"
#include "tests/support/world_test.h"

/// A world with the game's 18 stat ids and a small economy; a test adds the groups and items it needs.
class CatalogueTest : public WorldTest {
protected:
    CatalogueTest();

    /// A file of item assets of one class below the catalogue's folder, one entry per item.
    static void AddItems(const std::string& file, std::string_view itemClass, std::string_view entries);
    /// Hulls, each with the ten stats of a player hull unless it gives its own: health 500, damage 10, reload
    /// time 1 (rated 5000), 1 round of 1 cannon, blast radius 1, range 100, elevation 10, turning 10, 50 rounds.
    static void AddHulls(std::string_view entries);
    /// A file of `BaseGroup`s below the groups' folder.
    static void AddGroups(std::string_view entries);
    /// The item manager, woken over what has been added so far.
    static ItemManager& Manager() { return ItemManager::Instance(); }
    template <class T = Kestrune::Item>
    static T& Get(std::string_view id) {
        return Require(Manager().Get<T>(id));
    }
};
