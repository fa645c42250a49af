#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/codecs.h"

/// Compact JSON for anything that a `FIELD` can hold: members in the order of their description, enumerations as
/// numbers, everything beyond ASCII escaped. For JSON of no fixed shape, work on a `Node`.
namespace Engine::Json {

/// None when the text is not JSON or nests too deep.
std::optional<Node> Parse(std::string_view text);
std::string Write(const Node& node);

/// False when a member is of the wrong kind; other members may have been read by then. With `missing`, each described
/// member that the node leaves out is named there (`Reader::NoteMissing`).
bool ReadInto(const Codec& codec, void* value, const Node& node, std::vector<std::string>* missing = nullptr);

template <class T>
std::string Write(const T& value) {
    return Write(CodecOf<T>().Write(&value));
}

/// Unknown members are ignored and missing ones keep their defaults. None for text that is not JSON of a `T`.
template <class T>
std::optional<T> Read(std::string_view text) {
    std::optional<T> value = T{};  // not in place: clang cannot yet make a nested record so
    const std::optional<Node> node = Parse(text);
    if (!node || !ReadInto(CodecOf<T>(), &*value, *node)) value.reset();
    return value;
}

/// The same, naming in `missing` each described member that the text leaves out, nested records' too, as
/// "Class.member". Every record that `Write` made holds them all, so one that lacks any was made elsewhere.
template <class T>
std::optional<T> Read(std::string_view text, std::vector<std::string>& missing) {
    std::optional<T> value = T{};
    const std::optional<Node> node = Parse(text);
    if (!node || !ReadInto(CodecOf<T>(), &*value, *node, &missing)) value.reset();
    return value;
}

/// Replaces the members that the text has. On failure it gives false and leaves `value` untouched.
template <class T>
[[nodiscard]] bool Overwrite(std::string_view text, T& value) {
    T trial{};
    const std::optional<Node> node = Parse(text);
    return node && ReadInto(CodecOf<T>(), &trial, *node) && ReadInto(CodecOf<T>(), &value, *node);
}

}  // namespace Engine::Json
