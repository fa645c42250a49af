#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/reflection/json.h"
#include "services/cloud/dataset.h"

/// The codec of every saved record: the JSON of an object, scrambled and sealed with a keyed checksum. A record of the
/// older plain JSON form is read as it stands. A record that is refused, or does not hold an object of the kind asked
/// for, is logged and reads as absent.
class DataUtils final {
public:
    /// The record as it is stored: "checksum" first, then "data".
    struct DataContainer {
        std::string checksum;  ///< 32 lower-case hexadecimal digits of the key followed by `data`.
        std::string data;      ///< The scrambled JSON.

        REFLECTED_RECORD(DataContainer);
    };

    /// The coded text of an object. The same object always gives the same text.
    template <class T>
    static std::string Save(const T& data) {
        return SaveJson(Engine::Json::Write(data));
    }
    template <class T>
    static void Save(Services::Dataset& dataSet, std::string_view id, const T& data) {
        dataSet.Put(id, Save(data));
    }
    /// The coded text of a JSON text. A character beyond ASCII becomes "?".
    static std::string SaveJson(std::string_view json);

    /// The plain JSON of the record `id`; none when it is missing, empty or refused.
    static std::optional<std::string> Load(const Services::Dataset& dataSet, std::string_view id);
    /// The plain JSON of a stored text. `id` only names the record in the log.
    static std::optional<std::string> Load(std::string_view id, std::string_view encryptedData);

    /// A rule of an owner's: why a record that reads holds what no save writes (a balance below 0, an id that the
    /// content lacks), or nothing when it makes sense. Every rule also asks for each member that the record's
    /// description declares.
    struct AnyValue {
        template <class T>
        std::string operator()(const T&) const {
            return {};
        }
    };

    /// The record `id` when it reads and makes sense; none, logged, otherwise.
    template <class T, class Sense = AnyValue>
    static std::optional<T> Load(const Services::Dataset& dataSet, std::string_view id, Sense sense = {}) {
        const std::optional<std::string> text = dataSet.Get(id);
        return text ? Load<T>(id, *text, sense) : std::nullopt;
    }
    /// For conflict handlers, which hold the texts themselves. `id` only names the record in the log.
    template <class T, class Sense = AnyValue>
    static std::optional<T> Load(std::string_view id, std::string_view encryptedData, Sense sense = {}) {
        Examined<T> examined = Examine<T>(encryptedData, sense);
        if (!examined.why.empty())
            Engine::Log::Warning("The saved record \"{0}\" {1}, and is left out", id, examined.why);
        return std::move(examined.value);
    }

    /// For an owner's load. A record that is there but does not read, or makes no sense by `sense`, is never lost: it
    /// is kept aside and taken from the last good copy of the save when that holds a sound one. When it does not,
    /// `afresh` is set and the owner gives the record the value it starts afresh with
    /// (`Services::Dataset::StartAfresh`). The warning names the record by its key, says what is wrong with it and
    /// where its replacement came from.
    template <class T, class Sense = AnyValue>
    static std::optional<T> LoadOrRepair(Services::Dataset& dataSet, std::string_view id, bool& afresh,
                                         Sense sense = {}) {
        const std::optional<std::string> text = dataSet.Get(id);
        if (!text || text->empty()) return std::nullopt;
        Examined<T> examined = Examine<T>(*text, sense);
        if (examined.value) return std::move(examined.value);
        const auto sound = [&](const std::string& copy) { return Examine<T>(copy, sense).value.has_value(); };
        if (!Repair(dataSet, id, examined.why, sound)) {
            afresh = true;
            return std::nullopt;
        }
        return Examine<T>(dataSet.Get(id).value_or(""), sense).value;
    }
    /// Whether a stored text reads as a `T` with every member, whether or not it makes sense; nothing is logged.
    template <class T>
    static bool Reads(std::string_view encryptedData) {
        return Examine<T>(encryptedData, AnyValue()).value.has_value();
    }
    /// Keeps a record that cannot be read aside and takes it from the last good copy when `intact` accepts that one.
    /// False when the record has to start afresh. Either way the warning says so.
    static bool Repair(Services::Dataset& dataSet, std::string_view id, std::string_view why,
                       const std::function<bool(const std::string&)>& intact);
    /// Replaces the members that the record has. False, with `target` untouched, when there is no usable record.
    template <class T>
    static bool LoadOverwrite(const Services::Dataset& dataSet, std::string_view id, T& target) {
        const std::optional<std::string> json = Load(dataSet, id);
        if (!json) return false;
        if (Engine::Json::Overwrite(*json, target)) return true;
        ReportUnreadable(id);
        return false;
    }

    static std::string Win(std::string_view text);
    static std::string Lose(std::string_view text);
    static std::string Checksum(std::string_view data);
    static const std::string& ChecksumKey();

private:
    static constexpr std::string_view c_wrongKind = "is not of the kind expected";
    /// The plain JSON of a stored text, or why there is none (nothing for an empty text).
    struct Opened {
        std::optional<std::string> json;
        std::string_view why;
    };
    static Opened Open(std::string_view encryptedData);

    template <class T>
    struct Examined {
        std::optional<T> value;
        std::string why;  ///< Why there is no value; empty for an empty text.
    };
    template <class T, class Sense>
    static Examined<T> Examine(std::string_view encryptedData, const Sense& sense) {
        const Opened opened = Open(encryptedData);
        if (!opened.json) return {std::nullopt, std::string(opened.why)};
        std::vector<std::string> missing;
        std::optional<T> value = Engine::Json::Read<T>(*opened.json, missing);
        if (!value) return {std::nullopt, std::string(Engine::Json::Parse(*opened.json) ? c_wrongKind : "is not JSON")};
        if (!missing.empty()) return {std::nullopt, Lacks(missing)};
        if (std::string why = sense(*value); !why.empty()) return {std::nullopt, "makes no sense: " + why};
        return {std::move(value), {}};
    }
    static std::string Lacks(const std::vector<std::string>& members);
    static void ReportUnreadable(std::string_view id);
};
