/*
 * Feeds ContentCheck::Run small catalogues with planted mistakes and matches the problem texts
 * that it returns. Each test adds its content, groups and items first and calls Run last, because
 * the check judges the catalogue as it stands at that moment. Two tests keep just the problems of
 * the kind they are about, so that other gaps in such a small catalogue do not matter. The last
 * test turns to the game's own content and wants no problem at all.
 */
#include "engine/assets/content_check.h"

#include "tests/game/items/catalogue_fixture.h"

namespace {

using testing::HasSubstr;

using CatalogueCheck = CatalogueTest;

TEST_F(CatalogueCheck, FindsSharedIdsLoopsMissingCurvesAndUnarmedHulls) {
    AddGroups("cannon: {}, ammo: {}");
    // long_nine and carronade share the id nine. carronade and swivel_gun bundle each other, which
    // closes the loop. long_nine alone has no payment method of None, so it is the cannon that
    // needs a price curve, and its group's curve is the one reported.
    AddItems("Cannons", "CannonItem", R"(
        long_nine: {m_shortId: nine, m_itemGroup: Data/ItemData/ItemGroups/Groups/cannon},
        carronade: {m_shortId: nine, m_paymentMethod: None,
                    m_bundledItems: [Data/ItemData/Items/Cannons/swivel_gun]},
        swivel_gun: {m_shortId: swivel, m_paymentMethod: None, m_bundledItems: [Data/ItemData/Items/Cannons/carronade]})");
    // The counterpart to long_nine: also priced, but its group ammo has a curve in the economy, so
    // no problem may name it.
    AddItems("Ammo", "AmmoItem", "shells: {m_shortId: shells, m_itemGroup: Data/ItemData/ItemGroups/Groups/ammo}");
    AddHulls(
        R"(sloop: {m_shortId: sloop, m_paymentMethod: None, m_bundledItems: [Data/ItemData/Items/Cannons/long_nine]})");
    const std::vector<std::string> problems = ContentCheck::Run();
    EXPECT_THAT(problems, testing::Contains(HasSubstr("the id nine already belongs to")));
    EXPECT_THAT(problems, testing::Contains(HasSubstr("the economy has no curve cannon")));
    // Two, as the loop has two members: carronade leads to swivel_gun and back, and swivel_gun to
    // carronade and back. The sloop and long_nine are outside it and add nothing.
    EXPECT_THAT(problems, testing::Contains(HasSubstr("bundle leads back to itself")).Times(2));
    // The sloop's bundle holds one cannon and no turret, so the turret is missed and the cannon,
    // in the next check, is not.
    EXPECT_THAT(problems, testing::Contains(HasSubstr("a hull's bundle needs an item of kind TurretItem")));
    EXPECT_THAT(problems, testing::Contains(HasSubstr("a hull's bundle needs an item of kind CannonItem")).Times(0));
    EXPECT_THAT(problems, testing::Contains(HasSubstr("no curve ammo")).Times(0));
}

TEST_F(CatalogueCheck, WantsEveryTextOfAnItemInEveryLanguage) {
    AddContent("Localization/settings", "{asset: LocalizationSettings, SupportedLanguages: [EN, FR]}");
    AddContent("Localization/translations_EN",
               "{asset: Localization, m_sheets: [m_sheetName: main], m_sheetFolder: Sheets}");
    // French takes its sheets and their folder from the English entry through the template and
    // changes the code alone.
    AddContent("Localization/translations_FR", "{template: Localization/translations_EN, m_code: FR}");
    AddContent("Sheets/ItemGroups", "{asset: TextSheet, id_cannon: {EN: Cannons, FR: Canons}, id_flag: {EN: Flags}}");
    // A name is looked up under the asset's name, not its m_shortId: the key is long_nine although
    // the id is nine. The sheet carries the name of the item's group.
    AddContent("Sheets/cannon",
               "{asset: TextSheet, long_nine: {EN: Long Nine, FR: Longue de neuf}, nine_desc: {EN: Bang}}");
    AddContent("Sheets/flag", "{asset: TextSheet, jolly: {EN: Jolly Roger, FR: Pavillon noir}}");
    AddGroups("cannon: {m_title: id_cannon}, flag: {m_title: id_flag}, paint: {m_title: id_paint}");
    // carronade has no entry in the sheet. gilded_nine has none either, but as a variant of
    // long_nine it must not be reported.
    AddItems("Cannons", "CannonItem", R"(
        long_nine: {m_shortId: nine, m_paymentMethod: None, m_itemGroup: Data/ItemData/ItemGroups/Groups/cannon,
                    m_descriptionId: nine_desc},
        carronade: {m_shortId: carronade, m_paymentMethod: None, m_itemGroup: Data/ItemData/ItemGroups/Groups/cannon},
        gilded_nine: {m_shortId: gilded_nine, m_paymentMethod: None, m_itemGroup: Data/ItemData/ItemGroups/Groups/cannon,
                      m_variant: {VariantId: Data/ItemData/Variants/gilded, SourceItem: Data/ItemData/Items/Cannons/long_nine}})");
    AddContent("Data/ItemData/Variants", "{asset: ColorVariant, entries: {gilded: {}}}");
    // A flag shows no description, however authored.
    AddItems("Flags", "FlagItem", R"(
        jolly: {m_shortId: jolly, m_paymentMethod: None, m_itemGroup: Data/ItemData/ItemGroups/Groups/flag,
                m_descriptionId: jolly_desc})");
    std::vector<std::string> texts;
    for (const std::string& problem : ContentCheck::Run()) {
        if (problem.find("the sheet \"") != std::string::npos) texts.push_back(problem);
    }
    // The match is exact, so it also proves what stays silent: gilded_nine, and jolly_desc on the
    // flag. The languages at the end are those that lack the text: id_flag has English and misses
    // FR, id_paint is in no sheet and misses both.
    EXPECT_THAT(texts, testing::UnorderedElementsAre(HasSubstr("\"ItemGroups\" has no text \"id_flag\" in FR"),
                                                     HasSubstr("\"ItemGroups\" has no text \"id_paint\" in EN, FR"),
                                                     HasSubstr("\"cannon\" has no text \"nine_desc\" in FR"),
                                                     HasSubstr("\"cannon\" has no text \"carronade\" in EN, FR")));
}

TEST_F(CatalogueCheck, WantsAModelOfItsOwnForEveryItemThatAShipHangsAtAPoint) {
    AddContent("Prefabs/Items/Eagle", "name: eagle");
    // The bow is bare until a figurehead hangs there; the deck's point holds its turret whatever the item.
    AddContent("Prefabs/Sloop", R"(
        components:
          - AttachmentPoints:
              m_attachmentData: [{m_itemGroup: Data/ItemData/ItemGroups/Groups/figurehead, m_attachmentPoint: ./bow},
                                 {m_itemGroup: Data/ItemData/ItemGroups/Groups/turret, m_attachmentPoint: ./deck}]
        children: [{name: bow}, {name: deck, children: [{name: turret}]}])");
    AddGroups("figurehead: {}, turret: {}, crew: {}");
    // Shared by the three figureheads, which leaves the model as the one difference between them.
    const std::string figurehead = "m_paymentMethod: None, m_itemGroup: Data/ItemData/ItemGroups/Groups/figurehead";
    AddItems("Eagles", "FigureHeadItem",
             "eagle: {m_shortId: eagle, m_prefabResource: Prefabs/Items/Eagle, " + figurehead + "}");
    AddItems("Mermaids", "FigureHeadItem", "mermaid: {m_shortId: mermaid, " + figurehead + "}");
    // The path leads to content that exists but is an asset and no prefab, so this is another
    // problem than the mermaid's empty path.
    AddItems("Serpents", "FigureHeadItem",
             "serpent: {m_shortId: serpent, m_prefabResource: Data/EconomyData, " + figurehead + "}");
    AddItems("Turrets", "TurretItem",
             "swivel: {m_shortId: swivel, m_paymentMethod: None, m_itemGroup: Data/ItemData/ItemGroups/Groups/turret}");
    // The sloop has no attachment point for the group crew, so an item without a model is in order
    // here.
    AddItems("Crew", "CrewItem",
             "deckhands: {m_shortId: hands, m_paymentMethod: None, m_itemGroup: Data/ItemData/ItemGroups/Groups/crew}");
    std::vector<std::string> bare;
    for (const std::string& problem : ContentCheck::Run()) {
        if (problem.find("a ship shows nothing") != std::string::npos ||
            problem.find("no model there") != std::string::npos)
            bare.push_back(problem);
    }
    // The eagle passes with a model of its own, the swivel because the deck already holds a
    // turret, and the deckhands because they hang nowhere.
    EXPECT_THAT(bare, testing::UnorderedElementsAre(
                          testing::AllOf(HasSubstr("Mermaids"), HasSubstr("no model there")),
                          testing::AllOf(HasSubstr("Serpents"), HasSubstr("\"Data/EconomyData\" is no template"))));
}

using GameCatalogue = WorldTest;

// Any mistake in the shipped catalogue fails here, and the matcher prints the problems that were
// found.
TEST_F(GameCatalogue, IsSound) {
    MountGameContent();
    EXPECT_THAT(ContentCheck::Run(), testing::IsEmpty());
}

}  // namespace
