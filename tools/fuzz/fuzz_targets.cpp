/*
 * Feeds raw bytes to the game's readers and ends the process when a rule about their results does
 * not hold. Each target is a free function that takes one input, and a table pairs it with its
 * name for callers to find. Results that no rule covers are dropped, since there the run itself is
 * the test. A failed rule goes through one function that prints what broke and aborts.
 */
#include "tools/fuzz/fuzz_targets.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/assets/private/resource_store.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_loading.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/reflection/json.h"
#include "engine/reflection/reflect.h"
#include "engine/scene/objects.h"
#include "engine/scene/world.h"
#include "framework/core/json_util.h"
#include "game/progress/data_utils.h"

namespace Fuzz {
namespace {

using namespace Engine;

// The lengths are passed along because a string_view need not end in a null. Printing still stops
// at the first null byte in the detail.
[[noreturn]] void Broken(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(what.size()), what.data(), static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

/// A record of every kind of field a save holds, for the codec's reader to fill.
enum class Rank { Deckhand = 0, Bosun = 1, Captain = 2 };
REFLECT_ENUM(Rank, Deckhand, Bosun, Captain);

// A new field needs its own FIELD line below as well as its declaration here.
struct Ledger {
    int coins = 0;
    float wind = 0;
    double since = 0;
    bool vip = false;
    std::string name;
    Rank rank = Rank::Deckhand;
    std::vector<int> ships;
    std::vector<std::string> items;
    std::map<std::string, int> scores;
    std::optional<int> tier;

    REFLECTED_RECORD(Ledger);
};
REFLECT(Ledger) {
    FIELD(coins);
    FIELD(wind);
    FIELD(since);
    FIELD(vip);
    FIELD(name);
    FIELD(rank);
    FIELD(ships);
    FIELD(items);
    FIELD(scores);
    FIELD(tier);
}

// True for bytes 32 to 126 without a backslash followed by "u". A backslash before another letter,
// or at the very end, still passes.
bool PrintableWithoutEscapes(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 32 || byte > 126) return false;
        if (byte == '\\' && at + 1 < text.size() && text[at + 1] == 'u') return false;
    }
    return true;
}

}  // namespace

void ContentLoader(std::string_view bytes) {
    Log::SetTerminalLevel(std::nullopt);
    World world;
    ResourceStore::Get().KeepProblems();
    // The same bytes go in under two paths, so one input is tried both as a template and as a
    // scene.
    Resources::AddText("Fuzz/Input", std::string(bytes));
    Resources::AddText("Scenes/FuzzScene", std::string(bytes));
    try {
        // When no object comes of the template, the scene below is still tried.
        if (auto* root = Resources::Load<GameObject>("Fuzz/Input")) Instantiate(*root);
        Scenes::LoadNow("FuzzScene", LoadMode::Additive);
        world.Step(1.0f / 60);
    } catch (const NoneError&) {
        // Content may name a reference that is none; the frame loop logs that, and so may the load.
    }
}

void SaveCodec(std::string_view bytes) {
    Log::SetTerminalLevel(std::nullopt);
    if (const std::optional<std::string> json = DataUtils::Load("fuzz", bytes)) {
        (void)Json::Read<Ledger>(*json);
        // Read makes a new record, while Overwrite fills one that already exists, so both ways in
        // are run.
        Ledger overwritten;
        (void)Json::Overwrite(*json, overwritten);
    }
    // From here the bytes are the plain text to be coded, no longer a stored record.
    const std::string coded = DataUtils::SaveJson(bytes);
    const std::optional<std::string> back = DataUtils::Load("fuzz", coded);
    if (!back) Broken("a coded text did not read back", coded);
    // Other texts have only to read back as something, the same or not.
    if (PrintableWithoutEscapes(bytes) && *back != bytes) Broken("a coded text read back changed", *back);
}

void JsonUtil(std::string_view bytes) {
    using namespace Kestrune::JSONutil;
    const JsonValue value = jsonDecode(std::string(bytes));
    (void)getLastErrorSnippet();
    const std::optional<std::string> written = jsonEncode(value);
    if (!written) return;
    const JsonValue again = jsonDecode(*written);
    // This asks about the second decode, so no other decode may come between. A none value is let
    // off.
    if (!lastDecodeSuccessful() && !value.IsNone()) Broken("its own text did not read", *written);
    const std::optional<std::string> rewritten = jsonEncode(again);
    // The two written texts are compared, not the input, whose spacing may differ from both. A
    // second write that gives nothing also counts as a change.
    if (rewritten != written) Broken("written twice, it changed", *written);
}

void TextFormatter(std::string_view bytes) {
    static const std::array<FormatArgument, 9> arguments = {
        FormatArgument(0),
        FormatArgument(-1234567),
        FormatArgument(2.5f),
        FormatArgument(-0.125),
        FormatArgument(std::numeric_limits<double>::quiet_NaN()),
        FormatArgument(std::numeric_limits<float>::infinity()),
        FormatArgument(std::numeric_limits<std::int64_t>::min()),
        FormatArgument("text"),
        FormatArgument(1e300),
    };
    // The first byte chooses how many arguments there are, so that holes beyond the last are tried too.
    const std::size_t count = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % (arguments.size() + 1);
    // The count's byte is not part of the format. In "3{0}" the "3" is byte 51, and 51 % 10 is 1,
    // so "{0}" is formatted with the single argument 0.
    if (!bytes.empty()) bytes.remove_prefix(1);
    try {
        (void)FormatList(bytes, std::span(arguments.data(), count));
    } catch (const std::exception& error) {
        Broken("the formatter threw", error.what());
    }
}

std::span<const Target> Targets() {
    // The array is static because the returned span only points into it.
    static constexpr std::array<Target, 4> targets = {{
        {"content_loader", &ContentLoader},
        {"save_codec", &SaveCodec},
        {"json_util", &JsonUtil},
        {"text_formatter", &TextFormatter},
    }};
    return targets;
}

}  // namespace Fuzz
