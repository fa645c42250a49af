/*
 * Checks against the mounted game content that the three notification ids give a title and a body
 * in English and French, neither empty nor containing a "#".
 */
#include "game/progress/game_notifications.h"

#include "framework/ui/localisation/localization.h"
#include "tests/support/world_test.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class NotificationTexts : public WorldTest {
protected:
    NotificationTexts() { MountGameContent(); }
};

TEST_F(NotificationTexts, EachNotificationHasItsTitleAndTextInEveryLanguage) {
    using Kestrune::Language::Code;
    for (const Code language : {Code::EN, Code::FR}) {
        Kestrune::Localization::SetLanguage(language);
        for (const std::string_view id :
             {GameNotifications::sails_repaired, GameNotifications::come_back_day, GameNotifications::come_back_week}) {
            EXPECT_THAT(GameNotifications::Alert(id), Not(testing::AnyOf(IsEmpty(), HasSubstr("#")))) << id;
            EXPECT_THAT(GameNotifications::Body(id), Not(testing::AnyOf(IsEmpty(), HasSubstr("#")))) << id;
        }
    }
    // The loop ends with French, so that language is still set here. The language is global state,
    // so each expected text depends on the last SetLanguage call.
    EXPECT_EQ(GameNotifications::Alert(GameNotifications::sails_repaired), "Voiles réparées");
    Kestrune::Localization::SetLanguage(Code::EN);
    EXPECT_EQ(GameNotifications::Alert(GameNotifications::sails_repaired), "Sails mended");
}

}  // namespace
