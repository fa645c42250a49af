#include "tools/drive/saves.h"

#include "engine/base/files.h"
#include "engine/reflection/json.h"
#include "engine/reflection/yaml.h"
#include "game/progress/data_utils.h"
#include "services/cloud/cloud.h"
#include "tools/drive/script.h"

namespace Drive {

namespace {

/// The largest saves of the tests are a few kilobytes; a file far larger, such as a device, is no saves.
constexpr std::size_t MaxSavesBytes = 1 << 20;

}  // namespace

void WriteSaves(const std::filesystem::path& fixture) {
    const LimitedRead read = ReadFileUpTo(fixture, MaxSavesBytes);
    if (read.tooLarge) throw Failure("{0} is no saves: it is larger than {1} bytes", fixture.string(), MaxSavesBytes);
    const std::optional<std::string>& text = read.bytes;
    if (!text) throw Failure("cannot read the saves {0}", fixture.string());
    Problems problems;
    const std::optional<Node> root = ParseYaml(*text, fixture.string(), problems);
    if (!root) throw Failure("{0}", problems.Lines().empty() ? "unreadable saves" : problems.Lines().front());
    if (!root->IsMap() && !root->IsNull()) throw Failure("{0}: the saves are a map of datasets", fixture.string());
    // Local records are kept by dataset alone, so any identity reaches the game's.
    const Services::CognitoSyncManager sync(std::make_shared<Services::CognitoAWSCredentials>("fixture", "local"));
    for (const Node& dataset : root->items) {
        if (!dataset.IsMap())
            throw Failure("{0}: the dataset {1} is a map of records", dataset.where.ToString(), dataset.key);
        const std::shared_ptr<Services::Dataset> records = sync.OpenOrCreateDataset(dataset.key);
        for (const Node& record : dataset.items) {
            records->Put(record.key, record.IsScalar() ? record.text : DataUtils::SaveJson(Json::Write(record)));
        }
    }
}

}  // namespace Drive
