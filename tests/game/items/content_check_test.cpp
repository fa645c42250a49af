#include "engine/assets/content_check.h"

#include "tests/game/items/catalogue_fixture.h"

namespace {

using testing::HasSubstr;

using CatalogueCheck = CatalogueTest;

TEST_F(CatalogueCheck, FindsSharedIdsLoopsMissingCurvesAndUnarmedHulls) {
    AddGroups("cannon: {}, ammo: {}");
    AddItems("Cannons", "CannonItem", R"(
        long_nine: {m_shortId: nine, m_itemGroup: Data/ItemData/ItemGroups/Groups/cannon},
        carronade: {m_shortId: nine, m_paymentMethod: None,
                    m_bundledItems: [Data/ItemData/Items/Cannons/swivel_gun]},
        swivel_gun: {m_shortId: swivel, m_paymentMethod: None, m_bundledItems: [Data/ItemData/Items/Cannons/carronade]})");
    AddItems("Ammo", "AmmoItem", "shells: {m_shortId: shells, m_itemGroup: Data/ItemData/ItemGroups/Groups/ammo}");
    AddHulls(
        R"(sloop: {m_shortId: sloop, m_paymentMethod: None, m_bundledItems: [Data/ItemData/Items/Cannons/long_nine]})");
    const std::vector<std::string> problems = ContentCheck::Run();
    EXPECT_THAT(problems, testing::Contains(HasSubstr("the id nine already belongs to")));
    EXPECT_THAT(problems, testing::Contains(HasSubstr("the economy has no curve cannon")));
    EXPECT_THAT(problems, testing::Contains(HasSubstr("bundle leads back to itself")).Times(2));
    EXPECT_THAT(problems, testing::Contains(HasSubstr("a hull's bundle needs an item of kind TurretItem")));
    EXPECT_THAT(problems, testing::Contains(HasSubstr("a hull's bundle needs an item of kind CannonItem")).Times(0));
    EXPECT_THAT(problems, testing::Contains(HasSubstr("no curve ammo")).Times(0));
}

using GameCatalogue = WorldTest;

TEST_F(GameCatalogue, IsSound) {
    MountGameContent();
    EXPECT_THAT(ContentCheck::Run(), testing::IsEmpty());
}

}  // namespace
