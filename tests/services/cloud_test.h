#pragma once

#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/reflection/json.h"
#include "services/cloud/cloud.h"
#include "tests/support/world_test.h"

/// Any number of devices that take turns to run, on one cloud file.
class CloudTest : public WorldTest {
protected:
    ~CloudTest() override { Restart(); }

    std::filesystem::path FolderOf(std::string_view device) const { return m_root.Path() / device; }
    std::filesystem::path Root() const { return m_root.Path(); }

    /// Starts the game on that device, with its dataset "game" open.
    void Launch(std::string_view device = "phone") {
        Restart();
        Application::OpenDataFolder(FolderOf(device));
        Services::OpenSaves(cloudFile);
        credentials = std::make_shared<Services::CognitoAWSCredentials>("pool", "region");
        game = Open("game");
    }
    std::shared_ptr<Services::Dataset> Open(std::string name) const {
        return Services::CognitoSyncManager(credentials).OpenOrCreateDataset(std::move(name));
    }

    /// Synchronises the dataset and steps until it has, failing the test on a failed sync.
    void SyncAndWait(Services::Dataset& dataset) {
        bool done = false;
        Tracked listener;
        dataset.OnSyncSuccess.Add(&listener, [&](auto&, auto&) { done = true; });
        dataset.OnSyncFailure.Add(&listener, [&](auto&, auto&) { ADD_FAILURE() << "sync failed"; });
        dataset.SynchronizeAsync();
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }

    /// The records of "game" as "key=value", in order.
    std::string Contents() const {
        std::vector<std::string> entries;
        for (const Services::Record& record : game->Records()) {
            if (!record.IsDeleted()) entries.push_back(record.Key + '=' + *record.Value);
        }
        return Join(entries, " ");
    }

    /// The values of the records that the device could not read and kept aside, oldest first.
    std::vector<std::string> KeptAside(std::string_view device = "phone") const {
        std::vector<std::string> values;
        const std::string text = ReadFile(FolderOf(device) / "save.damaged-records.jsonl").value_or("");
        for (const std::string& line : Split(text, "\n")) {
            const std::optional<Engine::Node> entry = Engine::Json::Parse(line);
            if (const Engine::Node* value = entry ? entry->Find("value") : nullptr) values.push_back(value->text);
        }
        return values;
    }

private:
    TemporaryFolder m_root;

protected:
    std::filesystem::path cloudFile = m_root.Path() / "cloud.db";
    std::shared_ptr<Services::CognitoAWSCredentials> credentials;
    std::shared_ptr<Services::Dataset> game;
};
