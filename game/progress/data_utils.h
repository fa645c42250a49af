#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

    template <class T>
    static std::optional<T> Load(const Services::Dataset& dataSet, std::string_view id) {
        return Parse<T>(id, Load(dataSet, id));
    }
    /// For conflict handlers, which hold the texts themselves. `id` only names the record in the log.
    template <class T>
    static std::optional<T> Load(std::string_view id, std::string_view encryptedData) {
        return Parse<T>(id, Load(id, encryptedData));
    }

    /// For an owner's load. A record that is there but is no `T` is never lost: it is kept aside and taken from the
    /// last good copy of the save when that holds a `T`. When it does not, `afresh` is set and the owner gives the
    /// record the value it starts afresh with (`Services::Dataset::StartAfresh`). The warning names the record by its
    /// key, and says where its replacement came from.
    /// `valid` may refuse an object that reads but holds what no save writes.
    template <class T, class Valid = bool (*)(const T&)>
    static std::optional<T> LoadOrRepair(
        Services::Dataset& dataSet, std::string_view id, bool& afresh, Valid valid = [](const T&) { return true; }) {
        const auto read = [&](std::string_view text) {
            const Opened opened = Open(text);
            std::optional<T> value = opened.json ? Engine::Json::Read<T>(*opened.json) : std::nullopt;
            if (value && !valid(*value)) value.reset();
            const std::string_view why = !opened.json                        ? opened.why
                                         : Engine::Json::Parse(*opened.json) ? c_wrongKind
                                                                             : "is not JSON";
            return std::pair(std::move(value), why);
        };
        const std::optional<std::string> text = dataSet.Get(id);
        if (!text || text->empty()) return std::nullopt;
        auto [value, why] = read(*text);
        if (value) return value;
        if (!Repair(dataSet, id, why, [&](const std::string& copy) { return read(copy).first.has_value(); })) {
            afresh = true;
            return std::nullopt;
        }
        return read(dataSet.Get(id).value_or("")).first;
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
    static std::optional<T> Parse(std::string_view id, const std::optional<std::string>& json) {
        if (!json) return std::nullopt;
        std::optional<T> value = Engine::Json::Read<T>(*json);
        if (!value) ReportUnreadable(id);
        return value;
    }
    static void ReportUnreadable(std::string_view id);
};
