/*
 * Makes a clip asset from each ".ogg" file by opening it once to learn its length. The samples are
 * not kept: a player decodes them again from the bytes.
 */
#include "engine/audio/audio_clip.h"

#include "engine/assets/resources.h"
#include "engine/audio/private/decoder.h"
#include "engine/base/files.h"
#include "engine/reflection/reflect.h"

namespace Engine {
namespace {

std::unique_ptr<Asset> ImportClip(const std::filesystem::path& file, Problems& problems) {
    const auto bytes = std::make_shared<const std::string>(ReadFile(file).value_or(""));
    const float length = Decoder(bytes).Length();
    // A length of 0 covers both a file that would not open and one without sound. The clip shares
    // the bytes with the decoder rather than copying them.
    if (length > 0) return std::make_unique<AudioClip>(bytes, length);
    problems.Add(SourceLocation(file.string()), "this is not a whole Ogg Vorbis sound");
    return std::make_unique<AudioClip>();
}
const Importer clips(".ogg", &ImportClip);

}  // namespace

REFLECT(AudioClip, Asset) {}

AudioClip::AudioClip(std::shared_ptr<const std::string> bytes, float length)
    : m_bytes(std::move(bytes)), m_length(length) {}

}  // namespace Engine
