/*
 * Checks that the save on a device survives kills, full disks, damage and foreign files, and that
 * what cannot be mended is kept aside. A typical test launches the game, changes records, ends the
 * run with Restart, alters files in the device's folder and launches again to see what is
 * recovered and which warnings were logged. Beside save.db the tests follow save.good.db, the copy
 * used for mending, save.identity, and the files that hold damaged data. Files are altered only
 * between runs, because an orderly end of a run writes to them too.
 */
#include <csignal>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/device/saving.h"
#include "services/cloud/private/database.h"
#include "services/cloud/private/save_file.h"
#include "services/service.h"
#include "tests/services/cloud_test.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class SavesTest : public CloudTest {
protected:
    fs::path SaveFile() const { return FolderOf("phone") / "save.db"; }

    /// Changes a record's value in the file, between two runs.
    void DamageOnDisk(std::string_view key, std::string_view value) {
        // Ends the run first, so that the game neither holds the file nor writes over the change
        // afterwards.
        Restart();
        // No dataset is named, so a key found in several datasets changes in all of them. The
        // temporary database is closed again at the end of this statement.
        Services::Database(SaveFile()).Run("UPDATE records SET value = ? WHERE key = ?", {value, key});
    }

    void SaveAndRelaunch(std::string gold) {
        game->Put("gold", std::move(gold));
        // Launch ends the current run first, which saves the value, and then reads it back from
        // the file.
        Launch();
        // Reports that the records were read. After a start that needed no mending, this is what
        // brings the good copy up to date.
        Services::SavesRead();
    }

    /// Saves ever higher numbers, each in many records of two datasets, and tells the pipe of each once its frame is
    /// over.
    [[noreturn]] void WriteUntilKilled(int pipe) {
        Launch();
        const auto ships = Open("ships");
        // Goes on from the number in the save, or from 1 in an empty one, so numbers rise across
        // all the writers.
        for (int number = ParseInt(game->Get("0").value_or("0")).value() + 1;; ++number) {
            for (int key = 0; key < 20; ++key) {
                game->Put(ToText(key), ToText(number));
                // The padding makes a frame about 60,000 bytes, which gives a kill the chance to
                // fall in the middle of a write. The number still parses with the spaces behind
                // it.
                ships->Put(ToText(key), ToText(number) + std::string(3000, ' '));
            }
            Step();
            // Sent only after the step, so a number in the pipe stands for a frame that has been
            // committed. A write this small to a pipe is never split. The child leaves by _exit,
            // which skips the exit handlers it shares with the test program.
            if (write(pipe, &number, sizeof number) != sizeof number) _exit(1);
        }
    }
};

TEST_F(SavesTest, RecordsLastInTheOrderTheyWerePutAndAnUnchangedValueIsNoChange) {
    Launch();
    for (const char* key : {"zeal", "ale", "gone", "'); DROP TABLE records; --"}) game->Put(key, "1");
    // A new value keeps the record's place, and an empty value is still a record and not a
    // deletion.
    game->Put("zeal", "");
    game->Remove("gone");
    game->Remove("never");
    const DateTime put = Time::UtcNow();
    Step(10);
    // The clock has moved on by ten frames, but the value is the same, so the date checked below
    // must still be the first one.
    game->Put("ale", "1");

    Launch();
    EXPECT_EQ(Contents(), "zeal= ale=1 '); DROP TABLE records; --=1");
    // The removed "gone" still counts as a record, marked as deleted, while removing "never" has
    // added nothing.
    EXPECT_EQ(game->Records().size(), 4u);
    EXPECT_EQ(game->Records()[1].LastModifiedDate, put);
}

TEST_F(SavesTest, RecordsKeepTheirOrderFromFrameToFrameAndAfterADeletion) {
    Launch();
    // Each round goes through the file, so the order compared is the stored one and not that of
    // the memory.
    const auto frame = [&](const std::function<void()>& changes, const char* expected) {
        changes();
        Step();
        Launch();
        EXPECT_EQ(Contents(), expected);
    };
    frame(
        [&] {
            for (const char* key : {"a", "b", "c"}) game->Put(key, "1");
        },
        "a=1 b=1 c=1");
    frame(
        [&] {
            game->Remove("b");
            game->Put("d", "1");
            game->Put("a", "2");
        },
        "a=2 c=1 d=1");
    // The deleted record had kept its place, so b returns between a and c and not at the end.
    frame([&] { game->Put("b", "3"); }, "a=2 b=3 c=1 d=1");
    frame(
        [&] {
            // Deleting the whole dataset forgets the old places, so d now comes before a.
            game->Delete();
            game->Put("d", "4");
            game->Put("a", "4");
        },
        "d=4 a=4");
    frame(
        [&] {
            // Only e is new and goes last, although it is put before d.
            game->Put("e", "5");
            game->Put("d", "5");
        },
        "d=5 a=4 e=5");
}

TEST_F(SavesTest, KilledAtAnyMomentEveryFrameIsThereWholeOrNotAtAll) {
    RandomGenerator random(5);
    int saved = 0;
    for (int kill = 0; kill < 100; ++kill) {
        // Ends the run before the fork, so the child does not inherit an open save. It launches
        // its own.
        Restart();
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t writer = fork();
        if (writer == 0) WriteUntilKilled(ends[1]);
        // The parent must give up its writing end, or the reads below would never see the end of
        // the pipe once the writer is dead.
        close(ends[1]);

        // Most writers get as far as saving; the others die somewhere in their start.
        int committed = saved;
        // Three writers in four are awaited until their first commit. Every fourth is killed 0 to
        // 15 ms after the fork, and may have committed nothing.
        if (kill % 4 != 0) {
            ASSERT_EQ(read(ends[0], &committed, sizeof committed), ssize_t{sizeof committed});
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 15000)));
        ::kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        // Takes the numbers still in the pipe and ends with the last one the writer reported.
        for (int number = 0; read(ends[0], &number, sizeof number) == sizeof number;) committed = number;
        close(ends[0]);

        Launch();
        saved = ParseInt(game->Get("0").value_or("0")).value();
        // One more than reported is right too: the kill can fall between the commit and the write
        // to the pipe.
        ASSERT_THAT(saved, testing::AnyOf(committed, committed + 1));
        for (const char* name : {"game", "ships"}) {
            const auto records = Open(name)->Records();
            // All or nothing, in both datasets: with 20 records each, a single one missing or of
            // another number means that a frame was torn.
            ASSERT_EQ(records.size(), saved > 0 ? 20u : 0u);
            for (const auto& record : records) ASSERT_EQ(ParseInt(*record.Value), saved);
        }
    }
    EXPECT_THAT(TakeWarnings(), testing::Not(testing::Contains(HasSubstr("damaged"))));
}

/// While it exists no file can grow, as on a full disk.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Only the soft limit drops. With the hard limit left as it was, the destructor may raise
        // the soft one again without special rights.
        const rlimit none{0, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        // The limit goes first, while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_before{};
    // Going over the limit raises SIGXFSZ, which by default kills the process. When it is ignored
    // the write fails with an error instead. As a member's initialiser this runs before the
    // constructor's body sets the limit.
    void (*m_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

/// While it exists the folder and its files can only be read, even by a test that runs as root.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path folder) : m_folder(std::move(folder)) {
        // Comes before the change of user, who would not be allowed to change the permissions of
        // root's files.
        Permit(fs::perm_options::remove);
        constexpr uid_t Nobody = 65534;
        // Root may write whatever the permission bits say. Only the effective user changes, so the
        // real one is still there to return to.
        if (getuid() == 0 && seteuid(Nobody) != 0) ADD_FAILURE() << "cannot stop being root";
    }
    ~ReadOnlyFolder() {
        // The rights of the real user are needed again before the permissions can be restored. For
        // an ordinary user the first call changes nothing.
        if (seteuid(getuid()) == 0) Permit(fs::perm_options::add);
    }

private:
    void Permit(fs::perm_options change) const {
        fs::permissions(m_folder, fs::perms::owner_write, change);
        for (const auto& file : fs::directory_iterator(m_folder)) fs::permissions(file, fs::perms::owner_write, change);
    }

    fs::path m_folder;
};

template <class Obstacle>
class BlockedSavesTest : public SavesTest {
protected:
    // Returned without a copy or a move, which matters because the destructor of a second object
    // would lift the obstacle too early.
    Obstacle Block() {
        if constexpr (std::is_same_v<Obstacle, FullDisk>) {
            return FullDisk();
        } else {
            return ReadOnlyFolder(FolderOf("phone"));
        }
    }
};
using Obstacles = testing::Types<FullDisk, ReadOnlyFolder>;
TYPED_TEST_SUITE(BlockedSavesTest, Obstacles);

TYPED_TEST(BlockedSavesTest, LogOneErrorKeepTheEarlierSaveAndAreTriedAgain) {
    this->Launch();
    this->SaveAndRelaunch("1");
    std::string seenWhileBlocked;
    {
        const TypeParam obstacle = this->Block();
        // The quit inside this call cannot save "lost", which gives the first of the two errors.
        // The launch after it must still read the earlier save.
        this->SaveAndRelaunch("lost");
        seenWhileBlocked = this->Contents();
        // The copy that could not be made leaves nothing behind.
        EXPECT_FALSE(fs::exists(this->FolderOf("phone") / "save.draft.db"));
        this->game->Put("gold", "2");
        // Gives the second run time for several attempts, of which only one may be logged.
        this->StepSeconds(3);
        EXPECT_TRUE(Engine::Saving::Failing());
    }
    EXPECT_EQ(seenWhileBlocked, "gold=1");
    EXPECT_THAT(this->TakeErrors(), ElementsAre(HasSubstr("Could not save"), HasSubstr("Could not save")));

    // Drops what was logged so far, so that the message below must come from the next steps.
    this->TakeInfos();
    // Nothing is put again here: the waiting "2" has to be saved by a new attempt within about a
    // second.
    this->StepSeconds(1.1f);
    EXPECT_THAT(this->TakeInfos(), ElementsAre("The game is saved again"));
    EXPECT_FALSE(Engine::Saving::Failing());
    this->Launch();
    EXPECT_EQ(this->Contents(), "gold=2");
}

TEST_F(SavesTest, ADamagedSaveIsSetAsideAndTheGoodCopyOfTheLastQuitUsed) {
    // In turn: foreign text, half of the file, everything after the first 4096 bytes overwritten,
    // and an empty file. The third keeps the start of the file intact, so the damage shows only
    // further in.
    const std::function<std::string(std::string)> damages[] = {
        [](std::string) { return "not a database at all, but long enough to be looked at"; },
        [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); },
        [](std::string bytes) { return bytes.replace(4096, bytes.size() - 4096, bytes.size() - 4096, '\x7f'); },
        [](std::string) { return ""; },
    };
    Launch();
    int number = 0;
    for (const auto& damage : damages) {
        SaveAndRelaunch(ToText(++number));
        // Differs from the value copied at the start, which shows that the copy used is the one
        // made by the quit.
        game->Put("gold", "at the quit " + ToText(number));
        Restart();
        const std::string damaged = damage(ReadFile(SaveFile()).value());
        ASSERT_TRUE(WriteFile(SaveFile(), damaged));

        Launch();
        EXPECT_EQ(game->Get("gold"), "at the quit " + ToText(number));
        EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("damaged and is set aside; using the last good copy")));
        // The numbers count up by one for each damaged save, so an earlier one is not overwritten,
        // and the bytes are kept exactly.
        EXPECT_EQ(ReadFile(FolderOf("phone") / Format("save.damaged-{0}.db", number)), damaged);
    }
}

TEST_F(SavesTest, ARecordThatCannotBeReadIsKeptAsideAndTakenFromAGoodCopyThatNoUnsoundStateReplaces) {
    const auto isNumber = [](const std::string& value) { return ParseInt(value).has_value(); };
    Launch();
    game->Put("gold", "1");
    game->Put("name", "Anne");
    SaveAndRelaunch("1");
    DamageOnDisk("gold", "bad");
    Launch();
    // "Anne" is in the copy as well and fails the same check, so the record keeps its value. The
    // value is still written to the file of those kept aside.
    EXPECT_FALSE(game->TakeFromGoodCopy("name", "is no number", isNumber)) << "the copy's is refused as well";
    EXPECT_EQ(game->Get("name"), "Anne");
    ASSERT_TRUE(game->TakeFromGoodCopy("gold", "is no number", isNumber));
    EXPECT_EQ(game->Get("gold"), "1");
    EXPECT_THAT(KeptAside(), ElementsAre("Anne", "bad"));
    Services::SavesRead();

    // While "name" holds the value that could not be read, neither the start nor the quit replaced the copy, which
    // mends the same damage again.
    DamageOnDisk("gold", "worse");
    Launch();
    ASSERT_TRUE(game->TakeFromGoodCopy("gold", "is no number", isNumber));
    EXPECT_EQ(game->Get("gold"), "1");
    EXPECT_THAT(KeptAside(), ElementsAre("Anne", "bad", "worse"));
}

TEST_F(SavesTest, ASaveLostWithNoGoodCopyComesBackWholeFromTheCloudUnderItsOwnIdentity) {
    struct Case {
        std::string_view what;
        std::function<void(const fs::path&)> damage;
        /// Without the identity kept beside the save, it is read from the damaged file's own table.
        bool keepsIdentityFile = true;
    };
    const auto truncateTo = [](std::uintmax_t size) {
        // The size is captured by value, as the returned function is called long after this one
        // has ended.
        return [size](const fs::path& file) { fs::resize_file(file, size); };
    };
    const Case cases[] = {
        {"missing", [](const fs::path& file) { fs::remove(file); }},
        {"of no bytes", truncateTo(0)},
        {"cut in its first page", truncateTo(100)},
        {"cut after its first page", truncateTo(4096)},
        {"cut after its second page", truncateTo(8192)},
        {"cut short of its end", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 4096); }},
        {"cut after its second page, with no identity beside it", truncateTo(8192), false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case needs a new device and a new cloud, or the records and numbered files of the
        // case before would count in this one.
        fs::remove_all(FolderOf("phone"));
        fs::remove(cloudFile);
        Launch();
        const std::string identity = credentials->AccountId();
        game->Put("gold", "1200");
        game->Put("tier", "5");
        const auto ships = Open("ships");
        ships->Put("loadout__0", "hawk");
        // From here the cloud holds both datasets, which makes it the only whole source once the
        // files below are gone.
        SyncAndWait(*game);
        SyncAndWait(*ships);
        Restart();
        // The quit has just written this copy, and with it the save would be mended without the
        // cloud.
        fs::remove(FolderOf("phone") / "save.good.db");
        if (!each.keepsIdentityFile) fs::remove(FolderOf("phone") / "save.identity");
        each.damage(SaveFile());

        Launch();
        EXPECT_EQ(credentials->GetCachedIdentityId(), identity);
        EXPECT_EQ(Contents(), "gold=1200 tier=5");
        EXPECT_EQ(Open("ships")->Get("loadout__0"), "hawk");
        EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("no good copy, so it is taken from the cloud")));
        // Taken as the cloud holds it, nothing of it is sent again or in conflict.
        for (const Services::Record& record : game->Records()) EXPECT_FALSE(record.IsModified) << record.Key;
        // Every damaged file must have been moved to this name. Only the missing one leaves
        // nothing to move.
        if (fs::exists(FolderOf("phone") / "save.damaged-1.db")) continue;
        EXPECT_STREQ(each.what.data(), "missing") << "a damaged save is set aside";
    }
}

TEST_F(SavesTest, ASaveLostWhileTheCloudIsOutOfReachStartsAfreshUntilItIsSynchronised) {
    Launch();
    game->Put("gold", "1200");
    SyncAndWait(*game);
    Restart();
    fs::remove(FolderOf("phone") / "save.good.db");
    fs::resize_file(SaveFile(), 0);
    const fs::path away = Root() / "away.db";
    // The cloud is a file in these tests, so moving it away puts it out of reach.
    fs::rename(cloudFile, away);

    Launch();
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("no good copy, so starting afresh")));
    game->Put("gold", "0");
    // The mark separates a value put after the loss from one that continues the player's earlier
    // save.
    ASSERT_TRUE(game->Records().at(0).StartedAfresh()) << "so the cloud's copy wins when they meet";
    fs::rename(away, cloudFile);
    SyncAndWait(*game);
    game->Put("silver", "1");
    EXPECT_FALSE(game->Records().at(1).StartedAfresh()) << "once synchronised, a dataset gains records as ever";
}

TEST_F(SavesTest, AnExistingSaveKeepsItsIdentityBesideItFromTheFirstStart) {
    Launch();
    const std::string identity = credentials->AccountId();
    game->Put("gold", "1");
    Restart();
    // Leaves a save that has its identity only inside, which the next start must write out beside
    // it.
    fs::remove(FolderOf("phone") / "save.identity");
    const auto before = Services::SaveFile::Read(SaveFile());

    Launch();
    Step();
    EXPECT_EQ(Contents(), "gold=1");
    EXPECT_EQ(credentials->GetCachedIdentityId(), identity);
    EXPECT_EQ(ReadFile(FolderOf("phone") / "save.identity"), identity);
    Restart();
    const auto after = Services::SaveFile::Read(SaveFile());
    // Writing that file must leave the identity and the records in the save as they were.
    EXPECT_EQ(after.save.identity, before.save.identity);
    EXPECT_EQ(after.save.datasets.at("game").records, before.save.datasets.at("game").records);
}

TEST_F(SavesTest, AGoodCopyOfAnotherIdentityIsNeverTaken) {
    Launch("stranger");
    // Asking for the account gives this device an identity. The phone gets one of its own below.
    credentials->AccountId();
    game->Put("gold", "999999");
    Launch("stranger");
    Services::SavesRead();
    Launch();
    credentials->AccountId();
    game->Put("gold", "5");
    Restart();
    // Done after the phone's quit, which would otherwise put its own copy over this one.
    fs::copy_file(FolderOf("stranger") / "save.good.db", FolderOf("phone") / "save.good.db",
                  fs::copy_options::overwrite_existing);

    // Neither for a record that cannot be read,
    DamageOnDisk("gold", "bad");
    Launch();
    // The check accepts any value, so only the copy's identity can be the reason for the refusal.
    EXPECT_FALSE(game->TakeFromGoodCopy("gold", "is no number", [](const std::string&) { return true; }));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("of another identity")));
    // nor for a save that is damaged whole.
    game->StartAfresh("gold", "0");
    // A record that started afresh keeps this quit from replacing the copy, so the stranger's is
    // still there for the next start.
    Restart();
    fs::resize_file(SaveFile(), 100);
    Launch();
    EXPECT_NE(game->Get("gold"), "999999");
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("of another identity"), HasSubstr("starting afresh")));
}

TEST_F(SavesTest, TheGoodCopyFollowsPlayAtSettledMomentsWhenEveryRecordIsSound) {
    const auto copied = [&] {
        const auto copy = Services::SaveFile::Read(FolderOf("phone") / "save.good.db");
        const auto found = copy.save.datasets.find("game");
        const Services::Record* gold = found == copy.save.datasets.end() ? nullptr : found->second.Find("gold");
        // "none" means that the copy has no such record or dataset, and "removed" that the record
        // is there as a deletion.
        return gold ? gold->Value.value_or("removed") : "none";
    };
    Launch();
    SaveAndRelaunch("1");
    EXPECT_EQ(copied(), "1") << "a start that needed no mending";
    game->Put("gold", "2");
    StepSeconds(60);
    EXPECT_EQ(copied(), "1") << "too soon";
    // Brings the time since the last change to 181 seconds, so the copy is due somewhere between
    // 60 and 181.
    StepSeconds(121);
    EXPECT_EQ(copied(), "2") << "a save a few minutes on";
    game->Put("gold", "4");
    Restart();
    EXPECT_EQ(copied(), "4") << "a clean quit";

    // A record that started afresh keeps the copy as it was until a synchronisation gives it a value of the cloud's.
    Launch();
    Services::SavesRead();
    game->StartAfresh("gold", "0");
    Launch();
    Services::SavesRead();
    EXPECT_EQ(copied(), "4");
    // The cloud has no gold yet, so "0" stays and becomes an ordinary value that the next quit may
    // copy.
    SyncAndWait(*game);
    Restart();
    EXPECT_EQ(copied(), "0");
}

TEST_F(SavesTest, ADamagedValueThatCannotBeKeptAsideStaysInTheSaveUntilItIs) {
    Launch();
    SaveAndRelaunch("1");
    DamageOnDisk("gold", "bad");
    const fs::path aside = FolderOf("phone") / "save.damaged-records.jsonl";
    // A folder of this name makes every attempt to write the file fail.
    fs::create_directory(aside);

    Launch();
    ASSERT_TRUE(game->TakeFromGoodCopy("gold", "is no number", [](const std::string&) { return true; }));
    StepSeconds(2);
    EXPECT_TRUE(Engine::Saving::Failing());
    Restart();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Could not save")));
    // The game went on with the copy's value, but saving it would have destroyed the only trace of
    // "bad", so the file still has the old value.
    EXPECT_EQ(Services::SaveFile::Read(SaveFile()).save.datasets.at("game").Find("gold")->Value, "bad");

    fs::remove(aside);
    Launch();
    ASSERT_TRUE(game->TakeFromGoodCopy("gold", "is no number", [](const std::string&) { return true; }));
    EXPECT_THAT(KeptAside(), ElementsAre("bad"));
    Step();
    EXPECT_FALSE(Engine::Saving::Failing());
}

TEST_F(SavesTest, ASaveFromANewerVersionIsRefusedUntouched) {
    Launch();
    SaveAndRelaunch("1");
    Restart();
    Services::Database(SaveFile()).SetVersion(99);
    const auto before = ReadFile(SaveFile());

    EXPECT_THAT([&] { Launch(); }, ThrowsMessage<std::runtime_error>(HasSubstr("newer version")));
    // The game can go on after the refusal, but nothing it changes may reach the file.
    Open("game")->Put("gold", "2");
    Restart();
    EXPECT_EQ(ReadFile(SaveFile()), before);
}

TEST_F(SavesTest, ASecondCopyOnTheSameFolderRefusesToStart) {
    Launch();
    const auto secondCopy = [&] {
        try {
            Launch();
        } catch (const std::runtime_error& error) {
            // The check below sees only the exit code and the error output of a child process, so
            // the exception is turned into both. If Launch succeeds, the function returns and the
            // test fails.
            std::cerr << error.what();
            _exit(1);
        }
    };
    EXPECT_EXIT(secondCopy(), testing::ExitedWithCode(1), "another copy of Skerrow is using");
}

}  // namespace
