#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/world_local.h"
#include "engine/reflection/json.h"

namespace Engine {

namespace Detail {
/// Calls `parse` with the file's text, if there is such a file; a file that it refuses is logged.
void ReadDataFile(std::string_view name, const std::function<bool(const std::string&)>& parse);
/// Writes what `text` gives at the end of the frame, once however often it is asked.
void WriteDataFileSoon(std::string_view name, std::function<std::string()> text);
}  // namespace Detail

/// A value that lasts from run to run, as a JSON file in the data folder. It suits what is small and could be lost
/// without harm; the player's progress goes in a dataset. Declare one only with static storage.
template <class T>
class StoredValue {
public:
    explicit StoredValue(std::string_view fileName) : m_fileName(fileName) {}

    const T& Get() { return Loaded(); }
    /// The value, which will be written at the end of the frame.
    T& Edit() {
        Detail::WriteDataFileSoon(m_fileName, [this] { return Json::Write(Loaded()); });
        return Loaded();
    }

private:
    T& Loaded() {
        std::optional<T>& value = *m_value;
        if (!value) {
            value.emplace();
            Detail::ReadDataFile(m_fileName, [&](const std::string& text) { return Json::Overwrite(text, *value); });
        }
        return *value;
    }

    std::string_view m_fileName;
    WorldLocal<std::optional<T>> m_value;
};

}  // namespace Engine
