/*
 * Reads the audio settings from YAML and checks that the mixer can play what they describe. A
 * group's clips may be written as one path, which is widened to its numbered variations before it
 * is read.
 */
#include "engine/audio/audio_settings.h"

#include "engine/assets/content_check.h"
#include "engine/assets/resources.h"
#include "engine/reflection/reflect.h"

namespace Engine {
namespace {

/// The list that one path stands for: "path_1", "path_2" and so on where there are such, or else the path itself.
Node VariationsOf(const Node& path) {
    // With files "step_1", "step_2" and "step_4", the path "step" gives the first two, as the
    // count ends at the first gap. The numbers must therefore start at 1 and run on.
    Node list = Node::List();
    for (int number = 1; Resources::Exists(Format("{0}_{1}", path.text, number)); ++number) {
        list.items.emplace_back(path).text += Format("_{0}", number);
    }
    if (list.items.empty()) list.items.push_back(path);
    return list;
}

}  // namespace

REFLECT(SoundGroup) {
    FIELD(bus);
    FIELD(clips);
    FIELD(volume).Range(0, 4);
    FIELD(pitchSpread).Range(0, 0.99);
    FIELD(loop);
    FIELD(voices).Range(1, 64);
    // In metres, beyond which it is not heard.
    FIELD(range).Range(0.01, 1e5);
    READER(Read);
}

void SoundGroup::Read(Reader& reader, const Node& node) {
    // Kept for `Check`, which is given no node and still has to say where the group stands.
    m_where = node.where;
    reader.ReadFields(node, *this, {"clips"});
    // The clips are read apart from the other fields because a single path must become a list
    // first. Without the key the list stays as it was, and `Check` reports an empty one.
    if (const Node* paths = node.Find("clips")) reader.Read(paths->IsScalar() ? VariationsOf(*paths) : *paths, clips);
}

void SoundGroup::Check(ContentCheck& check) const {
    if (clips.empty()) check.ProblemAt(m_where, "a sound needs clips");
    if (voices < 1 || range <= 0) check.ProblemAt(m_where, "a sound's voices and range must be above 0");
    // A spread of 1 would allow a pitch of 0, by which `Mixer::Play` would divide the clip's
    // length.
    if (pitchSpread < 0 || pitchSpread >= 1)
        check.ProblemAt(m_where, "a sound's pitchSpread must be from 0 to below 1");
}

REFLECT(Playlist) {
    FIELD(clips);
    FIELD(opening);
    FIELD(volume);
    FIELD(crossfade);
}

void Playlist::Check(ContentCheck& check) const {
    if (!clips.contains(opening)) check.Problem("a playlist has no clip \"{0}\" to open with", opening);
}

REFLECT(AudioSettings, Asset) {
    FIELD(Buses);
    FIELD(Sounds);
    FIELD(Playlists);
}

const AudioSettings* AudioSettings::Find() { return Resources::Load<AudioSettings>(Path); }

}  // namespace Engine
