/*
 * Follows texts from their sheets through the lookup by id to identifiers, labels and the content
 * check. The fixture supplies small English and French tables, and a test that replaces content
 * does so before its first lookup. The language in force is shared state: lookups follow it at
 * once, while labels keep their text until they are told of the change or shown again.
 */
#include <set>

#include "engine/assets/content_check.h"
#include "framework/ui/game_extension_methods.h"
#include "framework/ui/identifier.h"
#include "framework/ui/localisation/label.h"
#include "framework/ui/localisation/localization.h"
#include "tests/support/world_test.h"

namespace {

using namespace Kestrune;
using Language::Code;
using testing::ElementsAre;
using testing::HasSubstr;

class Texts : public WorldTest {
protected:
    Texts() {
        AddContent("Localization/settings", "{asset: LocalizationSettings, SupportedLanguages: [EN, FR]}");
        AddContent("Localization/translations_EN",
                   "{asset: Localization, m_sheets: [m_sheetName: main], m_sheetFolder: Sheets}");
        // French reuses the English file as its template and changes only the code, so both
        // languages read the same sheets.
        AddContent("Localization/translations_FR", "{template: Localization/translations_EN, m_code: FR}");
        AddContent("Sheets/main", "{asset: TextSheet, id_sea: {EN: Sea, FR: Mer}}");
        // The files in the folder Deck are joined into one sheet, named "deck" after the folder.
        AddContent("Sheets/Deck/first", R"(
            asset: TextSheet
            id_Mast: {EN: Mast, FR: Mât}
            id_guns: {EN: '{0}\ nguns', FR: '{0}\ncanons'}
        )");
        AddContent("Sheets/Deck/second", "{asset: TextSheet, id_cry_1: {EN: [a, b], FR: a}, id_cry_2: {EN: c, FR: c}}");
        AddContent("Sheets/bare", "asset: TextSheet");
    }
};

TEST_F(Texts, AnIdMayNameItsSheetAndWhatIsMissingIsMarked) {
    // A sheet named in the id beats the one passed beside it, and a comma or a colon separates as
    // well as a semicolon. A text that is not found is marked with its id as written, but a sheet
    // that is not found is marked with the name of the sheet. An empty sheet name counts as one
    // that is not found, hence "####".
    const std::tuple<const char*, std::optional<std::string_view>, const char*> cases[] = {
        {"id_sea", {}, "Sea"},
        {";id_sea", {}, "Sea"},
        {"ID_MAST;deck", "main", "Mast"},
        {"id_mast, DECK:x", {}, "Mast"},
        {"id_mast", "deck", "Mast"},
        {"id_Mast", {}, "##id_Mast##"},
        {"id_sea;Hold", {}, "##Hold##"},
        {"id_sea", "", "####"},
        {"", "deck", ""},
        {"; ,", {}, ""}};
    for (const auto& [id, sheet, text] : cases) EXPECT_EQ(Localization::Get(id, sheet), text) << id;
    EXPECT_THAT(Localization::SheetNames(), ElementsAre("main", "bare", "deck"));
    // Asking for an unknown sheet does not add it to the names, and the keys it gives are the same
    // as those of "main".
    EXPECT_THAT(Localization::GetKeys("hold"), ElementsAre("id_sea"));
}

TEST_F(Texts, IndexesGoRoundASheetAndStemsDrawFromTheirNumberedIds) {
    // A numbered id also creates its stem, right behind it. id_cry_1 brings id_cry, and id_cry_2
    // then finds the stem already there and only adds its text.
    EXPECT_THAT(Localization::GetKeys("deck"), ElementsAre("id_mast", "id_guns", "id_cry_1", "id_cry", "id_cry_2"));
    // There are five keys, so 10 wraps to 0, which is id_mast, and -1 wraps to 4, which is
    // id_cry_2.
    EXPECT_EQ(Localization::Get(10, "deck"), "Mast");
    EXPECT_EQ(Localization::Get(-1, "deck"), "c");
    // A sheet without keys has nothing to wrap round and gives an empty text.
    EXPECT_EQ(Localization::Get(1, "bare"), "");
    EXPECT_EQ(Localization::Get(1, "hold"), "");
    std::set<std::string> drawn;
    // The draw is random. If it is even, fifty tries miss one of the three texts about once in two
    // hundred million runs.
    for (int i = 0; i < 50; ++i) drawn.insert(Localization::Get("id_cry;deck"));
    EXPECT_THAT(drawn, ElementsAre("a", "b", "c"));
}

TEST_F(Texts, AddedTextsJoinTheFirstTranslationOfTheirIdInAnyCase) {
    LanguageSheet sheet;
    sheet.SetTranslations({{"Id_Sail", "a"}, {"id_sail", "z"}});
    // "b" joins the first id that matches in any case. "c" gets an entry of its own and also joins
    // the stem, again at the first match. "_3" has nothing before its underscore and so makes no
    // stem.
    for (const auto& [id, text] : {std::pair("ID_SAIL", "b"), {"id_Sail_2", "c"}, {"x_1", "d"}, {"_3", "e"}})
        sheet.AddId(id, text);
    std::vector<std::pair<std::string, std::vector<std::string>>> translations;
    for (const TranslationData& data : sheet.Translations()) translations.emplace_back(data.Id, data.Alternatives);
    using Texts = std::vector<std::string>;
    EXPECT_THAT(translations, ElementsAre(std::pair("Id_Sail", Texts{"a", "b", "c"}), std::pair("id_sail", Texts{"z"}),
                                          std::pair("id_sail_2", Texts{"c"}), std::pair("x_1", Texts{"d"}),
                                          std::pair("x", Texts{"d"}), std::pair("_3", Texts{"e"})));
    sheet.Initialize();
    // Keys are in lower case and unique, so the two spellings of id_sail become one and six
    // translations give five keys.
    EXPECT_THAT(sheet.keys(), ElementsAre("id_sail", "id_sail_2", "x_1", "x", "_3"));

    // Texts authored in the language's own file come before those of its sheets.
    AddContent("Localization/translations_EN", R"(
        {asset: Localization, m_sheets: [{m_sheetName: main, m_translations: [{Id: ID_Sea, Alternatives: [Ocean]}]}],
         m_sheetFolder: Sheets}
    )");
    // ID_Sea and id_sea count as one id here, so the text from the language's file and the one
    // from the sheet are both drawn.
    std::set<std::string> drawn;
    for (int i = 0; i < 50; ++i) drawn.insert(Localization::Get("id_sea"));
    EXPECT_THAT(drawn, ElementsAre("Ocean", "Sea"));
    EXPECT_THAT(Localization::GetKeys("main"), ElementsAre("id_sea"));
}

TEST_F(Texts, TagsAreWholeWords) {
    // An empty answer means that the tag is unknown, and it is then left standing in the text.
    const auto handler = [](const std::string& tag) { return tag == "_gems_" ? "5" : ""; };
    EXPECT_EQ(Localization::ReplaceTags("{0}, take _gems_. _tier_!", handler), ", take 5. _tier_!");
    // The second tag stands at the very end of the text and is left as it is.
    EXPECT_EQ(Localization::ReplaceTags("_gems_! _gems_", handler), "5! _gems_");
    EXPECT_EQ(Localization::ReplaceTags("_gems_", {}), "_gems_");
}

TEST_F(Texts, DeviceLanguagesMapToShippedOnesOrFallBackToEnglish) {
    using enum SystemLanguage;
    EXPECT_EQ(Language::SetLanguage(), Code::INVALID);
    EXPECT_EQ(Language::SetLanguage(French, false), Code::FR);

    Localization::Settings()->SupportedLanguages = {Code::ZH, Code::XR, Code::ES};
    // One code can stand for several device languages, as Chinese does here, while XR adds none to
    // the list.
    EXPECT_THAT(Language::GetLanguages(), ElementsAre(Chinese, ChineseSimplified, Spanish));
    EXPECT_EQ(Language::SetLanguage(Greek, true), Code::XR);
    // The flag decides what happens to a language that is not shipped. With true Basque is taken
    // to Spanish. With false, further down, it is refused, and the texts go back to English.
    EXPECT_EQ(Language::SetLanguage(Basque, true), Code::ES);
    EXPECT_EQ(Localization::CurrentLanguage(), Code::ES);
    EXPECT_EQ(Localization::Get("id_sea"), "Mer") << "a language without tables keeps the old ones";
    EXPECT_EQ(Language::SetLanguage(Basque, false), Code::INVALID);
    EXPECT_EQ(Localization::Get("id_sea"), "Sea");
}

TEST_F(Texts, AmountsAreGroupedAsTheLanguageInForceWritesThem) {
    // French groups digits with a no-break space and English with a comma. XR has no table and
    // comes out like the English row before it. The repeated French row shows that the grouping
    // changes back.
    const std::pair<Code, const char*> cases[] = {{Code::FR, "15\u00A0000 pièces"},
                                                  {Code::EN, "15,000 pièces"},
                                                  {Code::XR, "15,000 pièces"},
                                                  {Code::FR, "15\u00A0000 pièces"}};
    for (const auto& [language, text] : cases) {
        Localization::SetLanguage(language);
        EXPECT_EQ(Format("{0:#,0} pièces", 15000), text) << static_cast<int>(language);
    }
}

TEST_F(Texts, WithoutAnyTablesEveryTextIsAMarker) {
    // Restarting drops the content that the fixture added, so the lookups below find no tables at
    // all.
    Restart();
    EXPECT_EQ(Language::SetLanguage(), Code::INVALID);
    EXPECT_EQ(Localization::Get("id_sea"), "##id_sea##");
    EXPECT_THAT(Localization::GetKeys(), ElementsAre());
}

TEST_F(Texts, ARecordIsTranslatedOnlyIfItHasASheet) {
    LocalisationId guns = Load<Identifier>("Guns", "{asset: Identifier, localisation: id_guns;deck}").localisation;
    guns.SetArgs({12});
    // The English text writes its line break as a backslash, a space and an n, and that still has
    // to come out as a line break.
    EXPECT_EQ(guns.Text(), "12\nguns");
    // A semicolon alone does not make a reference, so a plain sentence keeps its own.
    EXPECT_EQ(Load<Identifier>("Plain", "{asset: Identifier, localisation: Heave; ho}").localisation.Text(),
              "Heave; ho");
    // With an empty sheet the text is taken as it stands and not split, even where it looks like
    // an id with its sheet.
    EXPECT_EQ(LocalisationId("", "id_mast;deck").Text(), "id_mast;deck");
    EXPECT_EQ(LocalisationId("deck", "").Text(), "invalid localisation");
}

TEST_F(Texts, LabelsCatchUpWithTheLanguageWhenToldOrShown) {
    Label& told =
        Spawn<Label>("components: [Text, Label: {m_textId: id_mast, m_sheetId: deck, m_forceUppercase: true}]");
    Label& hidden = Spawn<Label>("{components: [Label: id_sea], children: [components: [Text]]}");
    Label& literal = Spawn<Label>("components: [Text: {text: 12 knots}, Label: 12 knots]");
    Step();
    EXPECT_EQ(told.Text(), "MAST");
    EXPECT_EQ(hidden.Text(), "Sea");

    // This label is asleep while the language changes and is never told of it, so it has to catch
    // up when it is shown again.
    hidden.GetGameObject().SetActive(false);
    Localization::SetLanguage(Code::FR);
    told.UpdateLanguage();
    literal.UpdateLanguage();
    hidden.GetGameObject().SetActive(true);
    Step();
    EXPECT_EQ(told.Text(), "MÂT");
    EXPECT_EQ(hidden.Text(), "Mer");
    EXPECT_EQ(literal.Text(), "12 knots");

    literal.SetTextID("{0} knots");
    // Arguments are filled in even where the text is literal and has no id.
    literal.SetArguments({7});
    EXPECT_EQ(literal.Text(), "7 knots");
}

TEST_F(Texts, AnItalicStyleTakesTheFontsItalicFaceWhereItHasOne) {
    // The fixture brings only texts, so the fonts need the game's own content before they can be
    // loaded.
    MountGameContent();
    Label& label = Spawn<Label>("components: [Text, Label: {m_localize: false}]");
    const auto font = [](std::string_view path) { return &Require(Resources::Load<Font>(path)); };
    // The title font keeps its plain face when asked for bold, and goes to its italic one when
    // asked for both.
    const std::tuple<const char*, FontStyle, const char*> cases[] = {
        {"Fonts/Text", FontStyle::Normal, "Fonts/Text"},
        {"Fonts/Text", FontStyle::Bold, "Fonts/TextBold"},
        {"Fonts/Text", FontStyle::Italic, "Fonts/TextItalic"},
        {"Fonts/Text", FontStyle::BoldAndItalic, "Fonts/TextBoldItalic"},
        {"Fonts/Title", FontStyle::Bold, "Fonts/Title"},
        {"Fonts/Title", FontStyle::BoldAndItalic, "Fonts/TitleItalic"},
    };
    for (const auto& [path, style, face] : cases) {
        label.SetFont({.m_size = 24, .m_font = font(path), .m_style = style});
        EXPECT_EQ(&Require(label.GetComponent<Engine::Text>()).Face(), font(face)) << face;
    }
}

TEST_F(Texts, ATextMeshIsWrappedAtItsOwnScaleAndStaysInPlace) {
    MountGameContent();
    Label& label = Spawn<Label>(R"(
        scale: 10
        children:
          - {position: [1, 2, 3], components: [TextMesh, Label: {m_localize: false, m_maxWidth: 3}]}
          - name: after
    )");
    // The limit of 3 is measured without the parent's scale of 10. A word that is too long for it
    // is not broken but gets a line to itself.
    label.SetText("yo ho unsplittable rum");
    EXPECT_EQ(label.Text(), "yo ho\nunsplittable\nrum");
    // The sibling called "after" is there so that a change in the order of the children would
    // show.
    EXPECT_EQ(label.GetTransform().SiblingIndex(), 0);
    EXPECT_THAT(label.GetTransform().Position(), IsWithin(1e-4f, Vector3(10, 20, 30)));
    EXPECT_EQ(label.GetTransform().LocalScale(), Vector3(1, 1, 1));

    // A mesh that has no size yet is measured again on the next frame.
    TextMesh& mesh = *label.GetComponent<TextMesh>();
    // With a character size of zero no width can be measured, so the text stays on one line until
    // there is something to measure.
    mesh.SetCharacterSize(0);
    label.SetText("yo ho unsplittable rum");
    EXPECT_EQ(label.Text(), "yo ho unsplittable rum");
    mesh.SetCharacterSize(1);
    Step();
    EXPECT_EQ(label.Text(), "yo ho\nunsplittable\nrum");
}

TEST_F(Texts, TheCheckFindsGapsInSheetsAndIdsThatAreNotThere) {
    // The comma in id_comma ends the English text early, so "aye" is read as a key of its own.
    // id_mast is already in the deck from another file, and id_cry clashes with the stem of its
    // numbered ids.
    AddContent("Sheets/Deck/third", R"(
        asset: TextSheet
        id_half: {EN: Half}
        id_comma: {EN: Aye, aye, FR: Oui}
        id_tag: {EN: _gems_ gems, FR: _gems_!}
        id_mast: {EN: Mast, FR: Mât}
        id_cry: {EN: d, FR: d}
    )");
    // Here id_sea is no problem, because a label falls back to the main sheet. The identifier
    // below has no such fallback and would show the id itself.
    AddContent("Sign", "components: [Label: id_half;deck, Label: id_sea, TextTranslateScript: {m_key: id_sky}]");
    AddContent("Sheetless", "{asset: Identifier, localisation: id_sea}");
    // The match is exact though the order is free, so one more problem anywhere in the fixture's
    // content would fail this as well.
    EXPECT_THAT(ContentCheck::Run(),
                testing::UnorderedElementsAre(
                    HasSubstr("\"id_half\" has no text in FR"), HasSubstr("\"aye\" is not a language code"),
                    HasSubstr("\"id_tag\" differ"), HasSubstr("\"id_mast;deck\" is given twice"),
                    HasSubstr("\"id_cry;deck\" is given both"), HasSubstr("has no text \"id_half\" in FR"),
                    HasSubstr("has no text \"id_sky\" in EN, FR"), HasSubstr("\"id_sea\" would show as it stands")));
}

TEST(ButtonNames, MatchWithoutTheWordButtonButNotInAnotherCase) {
    // The word "button" is dropped from both names along with its underscore, wherever it stands,
    // so both of these come down to "buy".
    EXPECT_TRUE(GameExtensionMethods::IsButton("button_buy", "buy_button"));
    EXPECT_TRUE(GameExtensionMethods::IsButton("buy_button_gems", "buy_gems"));
    EXPECT_FALSE(GameExtensionMethods::IsButton("Buy", "buy"));
}

}  // namespace
