/*
 * Plays a phone and a tablet against one cloud file, by launching as one and then as the other. A
 * test changes values in the `game` dataset, and `Sync` returns as one line what the handlers
 * heard, so that one expected string checks the events, their order and the absence of others.
 * `Agree` gives several tests their common start, with the tablet running at its end.
 */
#include "engine/device/device.h"
#include "services/cloud/private/database.h"
#include "services/service.h"
#include "tests/services/cloud_test.h"

using namespace Services;
using testing::ElementsAre;

namespace {

class SyncTest : public CloudTest {
protected:
    // The same login on both devices is what gives them one identity. A later plain `Launch` of a
    // device goes on under the identity it had.
    void LaunchLoggedIn(std::string_view device) {
        Launch(device);
        credentials->AddLogin("social", "anne");
    }

    /// Synchronises "game", keeping the greater value of a conflict, and tells what its handlers heard.
    std::string Sync() {
        std::vector<std::string> heard;
        // The event handlers refer to locals, so they hang on a listener that ends with this call.
        Tracked listener;
        credentials->IdentityChangedEvent.Add(&listener, [&](auto&, auto&) { heard.push_back("identity"); });
        game->OnDatasetMerged = [&](auto&, auto&) { return heard.push_back("merged"), true; };
        game->OnDatasetDeleted = [&](auto&) { return heard.push_back("deleted"), true; };
        game->OnSyncConflict = [&](Dataset& dataset, const std::vector<SyncConflict>& conflicts) {
            for (const SyncConflict& conflict : conflicts) {
                heard.push_back("conflict:" + conflict.Key());
                const bool keepLocal = conflict.LocalRecord.Value > conflict.RemoteRecord.Value;
                dataset.Resolve({keepLocal ? conflict.ResolveWithLocalRecord() : conflict.ResolveWithRemoteRecord()});
            }
            return !callOff;
        };
        game->OnSyncFailure.Add(&listener, [&](auto&, auto&) { heard.push_back("failed"); });
        game->OnSyncSuccess.Add(&listener, [&](auto&, const SyncSuccessEventArgs& success) {
            for (const Record& record : success.UpdatedRecords) heard.push_back("updated:" + record.Key);
            heard.push_back("ok");
        });

        game->SynchronizeAsync();
        // No handler may run inside the call itself; the answer comes with the next step.
        EXPECT_TRUE(heard.empty());
        Step();
        return Join(heard, " ");
    }

    /// The phone and the tablet share an identity, and agree on a=1 b=1 c=1 d=1.
    void Agree() {
        // The phone goes first, since its sync fills the cloud from which the tablet then takes
        // the four values.
        LaunchLoggedIn("phone");
        for (const char* key : {"a", "b", "c", "d"}) game->Put(key, "1");
        Sync();
        LaunchLoggedIn("tablet");
        Sync();
    }

    bool callOff = false;
};

TEST_F(SyncTest, TwoDevicesThatDivergeConflictOnlyWhereBothChangedAndThenAgree) {
    Agree();
    game->Put("a", "5");
    game->Put("b", "2");
    game->Put("c", "7");
    game->Remove("d");
    game->Put("same", "x");
    EXPECT_EQ(Sync(), "ok");

    Launch("phone");
    game->Put("a", "3");
    game->Put("b", "9");
    game->Put("c", "1");
    game->Put("same", "x");
    // `a` is 3 here against 5 and `b` is 9 against 2, so each side wins once. `c` was put with the
    // value it already had, which is no change, and `same` is equal on both sides, so neither
    // conflicts.
    EXPECT_EQ(Sync(), "conflict:a conflict:b updated:c updated:d ok");
    EXPECT_EQ(Contents(), "a=5 b=9 c=7 same=x");
    EXPECT_EQ(Sync(), "ok");

    Launch("tablet");
    EXPECT_EQ(Sync(), "updated:b ok");
    EXPECT_EQ(Contents(), "a=5 b=9 c=7 same=x");
}

TEST_F(SyncTest, DevicesAreStrangersUntilALoginJoinsThem) {
    LaunchLoggedIn("phone");
    game->Put("gold", "5");
    game->Put("ship", "sloop");
    Sync();
    const std::string phoneIdentity = credentials->AccountId();

    Launch("tablet");
    game->Put("gold", "8");
    game->Put("parrot", "green");
    EXPECT_EQ(Sync(), "ok");
    credentials->AddLogin("social", "anne");
    // The login brings the tablet to the phone's identity with data of its own. `gold` is 8
    // against 5, so the local 8 stays, while `ship` is only in the cloud.
    EXPECT_EQ(Sync(), "merged conflict:gold identity updated:ship ok");
    EXPECT_EQ(credentials->AccountId(), phoneIdentity);

    Launch("phone");
    EXPECT_EQ(Sync(), "updated:gold updated:parrot ok");
    EXPECT_EQ(Contents(), "gold=8 ship=sloop parrot=green");
    EXPECT_THAT(ReadFile(cloudFile).value(), testing::Not(testing::HasSubstr("anne")));
}

TEST_F(SyncTest, ADeletionReachesTheOtherDeviceButSparesWhatWasPutAfterIt) {
    Agree();
    game->Delete();
    // Put after the deletion, so it outlives it; on the phone only `b`, `c` and `d` are gone.
    game->Put("a", "fresh");
    EXPECT_EQ(Sync(), "ok");

    Launch("phone");
    EXPECT_EQ(Sync(), "deleted updated:a ok");
    EXPECT_EQ(Contents(), "a=fresh");
    EXPECT_EQ(Sync(), "ok");
}

TEST_F(SyncTest, ASyncThatIsCalledOffLeavesBothSidesAsTheyWere) {
    Agree();
    game->Put("a", "5");
    game->Put("b", "5");
    Sync();

    Launch("phone");
    game->Put("a", "2");
    callOff = true;
    EXPECT_EQ(Sync(), "conflict:a failed");
    // The handler had settled on the cloud's 5, yet `a` is still 2 and the tablet's `b` has not
    // come in: a refusal undoes the resolving too.
    EXPECT_EQ(Contents(), "a=2 b=1 c=1 d=1");
    callOff = false;
    EXPECT_EQ(Sync(), "conflict:a updated:b ok");
}

TEST_F(SyncTest, ACloudThatCannotBeUsedIsOnlyAFailedSync) {
    Agree();
    Device::Current().networkReachable = false;
    EXPECT_EQ(Sync(), "failed");
    Device::Current().networkReachable = true;
    SetBehaviour(Service::Cloud, Behaviour::NeverAnswers);
    EXPECT_EQ(Sync(), "");

    Launch("tablet");
    {
        // A second connection holds the file's lock during the sync and lets go at the end of the
        // block.
        Database other(cloudFile);
        other.Run("BEGIN EXCLUSIVE");
        EXPECT_EQ(Sync(), "failed");
    }
    cloudFile = Root() / "unplugged/cloud.db";
    Launch("tablet");
    EXPECT_EQ(Sync(), "failed");
    EXPECT_EQ(Contents(), "a=1 b=1 c=1 d=1");
}

TEST_F(SyncTest, ADamagedCloudIsSetAsideWithAWarningAndMadeAgain) {
    Agree();
    // Also one shorter than a database's header, which SQLite would take for an empty database and write over.
    int aside = 0;
    for (const std::string& damaged : {std::string("x"), std::string(99, 'x'), std::string(5000, 'x')}) {
        ASSERT_TRUE(WriteFile(cloudFile, damaged));
        game->Put("a", "2");
        EXPECT_EQ(Sync(), "ok") << damaged.size();
        const std::string name = Format("cloud.damaged-{0}.db", ++aside);
        EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("set aside as " + name))) << damaged.size();
        EXPECT_EQ(ReadFile(Root() / name), damaged);
    }

    // The new cloud is filled from the devices: the phone's change reaches the tablet.
    LaunchLoggedIn("phone");
    // The remade cloud does not know what the phone had agreed to, so its old 1 meets the 2 as a
    // conflict instead of an update.
    EXPECT_EQ(Sync(), "conflict:a ok");
    EXPECT_EQ(Contents(), "a=2 b=1 c=1 d=1");
    Services::Database(cloudFile).SetVersion(7);
    EXPECT_EQ(Sync(), "failed") << "a cloud of a newer version is left as it is";
    EXPECT_FALSE(std::filesystem::exists(Root() / "cloud.damaged-4.db"));
}

TEST_F(SyncTest, ACloudMadeAfreshIsFilledAgainAndHidesNoChange) {
    Agree();
    std::filesystem::remove(cloudFile);
    game->Put("a", "2");
    EXPECT_EQ(Sync(), "ok");

    LaunchLoggedIn("phone");
    EXPECT_EQ(Sync(), "conflict:a ok");
    EXPECT_EQ(Contents(), "a=2 b=1 c=1 d=1");
}

}  // namespace
