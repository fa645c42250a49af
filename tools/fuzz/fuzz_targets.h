#pragma once

#include <span>
#include <string_view>

/// The code that reads what a player, an author or a damaged disk can hand the game. Each target takes any bytes and
/// must neither crash, hang nor trip a sanitizer; where a round trip must hold, a target aborts when it does not.
namespace Fuzz {

/// A content file, as an asset or template and as a scene, loaded and stepped in a world of its own.
void ContentLoader(std::string_view bytes);
/// A stored record through the save codec; a printable text coded and read back must come back as it was.
void SaveCodec(std::string_view bytes);
/// The lenient JSON reader; what it reads, written and read again, must write the same text.
void JsonUtil(std::string_view bytes);
/// A text with "{0}" style holes filled from a fixed set of numbers and texts. It must never throw.
void TextFormatter(std::string_view bytes);

struct Target {
    std::string_view name;  ///< Also the folder of its kept inputs.
    void (*run)(std::string_view bytes);
};
std::span<const Target> Targets();

}  // namespace Fuzz
