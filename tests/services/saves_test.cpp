#include <csignal>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/device/saving.h"
#include "services/cloud/private/database.h"
#include "tests/services/cloud_test.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class SavesTest : public CloudTest {
protected:
    fs::path SaveFile() const { return FolderOf("phone") / "save.db"; }

    void SaveAndRelaunch(std::string gold) {
        game->Put("gold", std::move(gold));
        Launch();
        Services::SavesRead();
    }

    /// Saves ever higher numbers, each in many records of two datasets, and tells the pipe of each once its frame is
    /// over.
    [[noreturn]] void WriteUntilKilled(int pipe) {
        Launch();
        const auto ships = Open("ships");
        for (int number = ParseInt(game->Get("0").value_or("0")).value() + 1;; ++number) {
            for (int key = 0; key < 20; ++key) {
                game->Put(ToText(key), ToText(number));
                ships->Put(ToText(key), ToText(number) + std::string(3000, ' '));
            }
            Step();
            if (write(pipe, &number, sizeof number) != sizeof number) _exit(1);
        }
    }
};

TEST_F(SavesTest, RecordsLastInTheOrderTheyWerePutAndAnUnchangedValueIsNoChange) {
    Launch();
    for (const char* key : {"zeal", "ale", "gone", "'); DROP TABLE records; --"}) game->Put(key, "1");
    game->Put("zeal", "");
    game->Remove("gone");
    game->Remove("never");
    const DateTime put = Time::UtcNow();
    Step(10);
    game->Put("ale", "1");

    Launch();
    EXPECT_EQ(Contents(), "zeal= ale=1 '); DROP TABLE records; --=1");
    EXPECT_EQ(game->Records().size(), 4u);
    EXPECT_EQ(game->Records()[1].LastModifiedDate, put);
}

TEST_F(SavesTest, RecordsKeepTheirOrderFromFrameToFrameAndAfterADeletion) {
    Launch();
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
    frame([&] { game->Put("b", "3"); }, "a=2 b=3 c=1 d=1");
    frame(
        [&] {
            game->Delete();
            game->Put("d", "4");
            game->Put("a", "4");
        },
        "d=4 a=4");
    frame(
        [&] {
            game->Put("e", "5");
            game->Put("d", "5");
        },
        "d=5 a=4 e=5");
}

TEST_F(SavesTest, KilledAtAnyMomentEveryFrameIsThereWholeOrNotAtAll) {
    RandomGenerator random(5);
    int saved = 0;
    for (int kill = 0; kill < 100; ++kill) {
        Restart();
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t writer = fork();
        if (writer == 0) WriteUntilKilled(ends[1]);
        close(ends[1]);

        // Most writers get as far as saving; the others die somewhere in their start.
        int committed = saved;
        if (kill % 4 != 0) {
            ASSERT_EQ(read(ends[0], &committed, sizeof committed), ssize_t{sizeof committed});
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 15000)));
        ::kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        for (int number = 0; read(ends[0], &number, sizeof number) == sizeof number;) committed = number;
        close(ends[0]);

        Launch();
        saved = ParseInt(game->Get("0").value_or("0")).value();
        ASSERT_THAT(saved, testing::AnyOf(committed, committed + 1));
        for (const char* name : {"game", "ships"}) {
            const auto records = Open(name)->Records();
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
        const rlimit none{0, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_before{};
    void (*m_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

/// While it exists the folder and its files can only be read, even by a test that runs as root.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path folder) : m_folder(std::move(folder)) {
        Permit(fs::perm_options::remove);
        constexpr uid_t Nobody = 65534;
        if (getuid() == 0 && seteuid(Nobody) != 0) ADD_FAILURE() << "cannot stop being root";
    }
    ~ReadOnlyFolder() {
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
        this->SaveAndRelaunch("lost");
        seenWhileBlocked = this->Contents();
        // The copy that could not be made leaves nothing behind.
        EXPECT_FALSE(fs::exists(this->FolderOf("phone") / "save.draft.db"));
        this->game->Put("gold", "2");
        this->StepSeconds(3);
        EXPECT_TRUE(Engine::Saving::Failing());
    }
    EXPECT_EQ(seenWhileBlocked, "gold=1");
    EXPECT_THAT(this->TakeErrors(), ElementsAre(HasSubstr("Could not save"), HasSubstr("Could not save")));

    this->TakeInfos();
    this->StepSeconds(1.1f);
    EXPECT_THAT(this->TakeInfos(), ElementsAre("The game is saved again"));
    EXPECT_FALSE(Engine::Saving::Failing());
    this->Launch();
    EXPECT_EQ(this->Contents(), "gold=2");
}

TEST_F(SavesTest, ADamagedSaveIsSetAsideAndTheLastGoodCopyUsed) {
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
        game->Put("gold", "since the start");
        Restart();
        const std::string damaged = damage(ReadFile(SaveFile()).value());
        ASSERT_TRUE(WriteFile(SaveFile(), damaged));

        Launch();
        EXPECT_EQ(game->Get("gold"), ToText(number));
        EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("last good copy")));
        EXPECT_EQ(ReadFile(FolderOf("phone") / Format("save.damaged-{0}.db", number)), damaged);
    }
}

TEST_F(SavesTest, ARecordThatCannotBeReadIsKeptAsideAndTakenFromAGoodCopyThatOnlyASoundStartReplaces) {
    const auto isNumber = [](const std::string& value) { return ParseInt(value).has_value(); };
    Launch();
    game->Put("gold", "1");
    game->Put("name", "Anne");
    SaveAndRelaunch("1");
    game->Put("gold", "bad");
    Launch();
    EXPECT_FALSE(game->TakeFromGoodCopy("name", "is no number", isNumber)) << "the copy's is refused as well";
    EXPECT_EQ(game->Get("name"), "Anne");
    ASSERT_TRUE(game->TakeFromGoodCopy("gold", "is no number", isNumber));
    EXPECT_EQ(game->Get("gold"), "1");
    EXPECT_THAT(KeptAside(), ElementsAre("Anne", "bad"));
    Services::SavesRead();

    // The start that had to repair kept the copy as it was, which mends the same damage again.
    game->Put("gold", "worse");
    Launch();
    ASSERT_TRUE(game->TakeFromGoodCopy("gold", "is no number", isNumber));
    EXPECT_EQ(game->Get("gold"), "1");
    EXPECT_THAT(KeptAside(), ElementsAre("Anne", "bad", "worse"));
}

TEST_F(SavesTest, ASaveFromANewerVersionIsRefusedUntouched) {
    Launch();
    SaveAndRelaunch("1");
    Restart();
    Services::Database(SaveFile()).SetVersion(99);
    const auto before = ReadFile(SaveFile());

    EXPECT_THAT([&] { Launch(); }, ThrowsMessage<std::runtime_error>(HasSubstr("newer version")));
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
            std::cerr << error.what();
            _exit(1);
        }
    };
    EXPECT_EXIT(secondCopy(), testing::ExitedWithCode(1), "another copy of Skerrow is using");
}

}  // namespace
