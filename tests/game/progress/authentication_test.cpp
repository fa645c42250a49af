#include "game/progress/authentication.h"

#include "game/progress/data_utils.h"
#include "game/progress/game_manager.h"
#include "game/progress/ui_global_data_store.h"
#include "tests/services/cloud_test.h"

namespace {

using Kestrune::Authentication;

class AuthenticationTest : public CloudTest {
protected:
    /// A launch as far as the loaded datasets.
    void Start() {
        Launch();
        AddContent("Data/global", "asset: UIGlobalDataStore");
        GameObject& core = Spawn("components: [Authentication, GameManager: {m_dataStore: Data/global}]");
        authentication = core.GetComponent<Authentication>();
        manager = core.GetComponent<GameManager>();
        authentication->Enter();
        authentication->CreateDataSets();
        manager->Load();
    }
    int StoredGold() const {
        const auto data = DataUtils::Load<GameManager::SaveData>(*manager->Dataset(), "game_data");
        return data ? data->secondary : -1;
    }

    Ref<Authentication> authentication;
    Ref<GameManager> manager;
};

TEST_F(AuthenticationTest, ADirtyOwnerIsWrittenOnceInTheNextFrameAndSurvivesARestart) {
    Start();
    ASSERT_EQ(Authentication::Instance(), authentication.Get());
    ASSERT_EQ(authentication->Owners().size(), 1u);
    EXPECT_EQ(manager->Dataset()->Name(), "game");
    for (int i = 0; i < 3; ++i) manager->AwardSecondary(10);
    EXPECT_EQ(StoredGold(), -1);
    authentication->Execute();
    EXPECT_EQ(StoredGold(), 30);
    EXPECT_FALSE(manager->IsDirty());
    Step();

    Start();
    EXPECT_EQ(Require(Resources::Load<UIGlobalDataStore>("Data/global")).CurrencyData()->SecondaryCurrency(), 30);
}

TEST_F(AuthenticationTest, AfterDeletingTheDataNothingIsSaved) {
    Start();
    manager->AwardSecondary(10);
    authentication->Execute();
    authentication->DeleteData();
    EXPECT_TRUE(authentication->Owners().empty());
    EXPECT_EQ(StoredGold(), -1);
    manager->AwardSecondary(5);
    authentication->Execute();
    EXPECT_EQ(StoredGold(), -1);
    EXPECT_TRUE(manager->IsDirty());
}

}  // namespace
