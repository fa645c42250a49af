/*
 * Splices a text chunk into PNG bytes held in memory, with zlib supplying the checksum.
 */
#include "tools/bake/picture/png_text.h"

#include <cstdint>

#include <zlib.h>

namespace Bake {
namespace {

/// The signature and the IHDR chunk.
constexpr std::size_t kHeaderSize = 33;

std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

}  // namespace

void AddPngText(std::string& png, std::string_view key, std::string_view value) {
    const std::string data = std::string(key) + '\0' + std::string(value);
    const std::string checked = "tEXt" + data;
    const auto checksum = crc32_z(0, reinterpret_cast<const Bytef*>(checked.data()), checked.size());
    // The length counts only the data, while the checksum also covers the chunk type. The string
    // must already hold the whole header, or insert throws.
    png.insert(kHeaderSize, BigEndian(data.size()) + checked + BigEndian(checksum));
}

}  // namespace Bake
