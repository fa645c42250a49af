/*
 * Works out how long a piece of MIDI music lasts in whole bars. A cursor walks over the chunks and
 * events, and all tracks add to one shared Timing, from which the length is computed at the end.
 * Data that runs out early throws from the cursor.
 */
#include "tools/bake/sound/midi_length.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace Bake {
namespace {

constexpr int kNoteOn = 0x90;
constexpr int kProgramChange = 0xC0;
constexpr int kChannelPressure = 0xD0;
constexpr int kSystem = 0xF0;
constexpr int kMeta = 0xFF;
constexpr int kTempo = 0x51;
constexpr int kMetre = 0x58;

/// Reads big-endian numbers off the front of some bytes.
class Bytes {
public:
    explicit Bytes(std::string_view bytes) : m_rest(bytes) {}

    bool Empty() const { return m_rest.empty(); }

    Bytes Take(std::size_t count) {
        if (count > m_rest.size()) throw std::runtime_error("the MIDI file is cut short");
        const Bytes taken(m_rest.substr(0, count));
        m_rest.remove_prefix(count);
        return taken;
    }
    std::uint32_t Number(std::size_t size) {
        std::uint32_t number = 0;
        // The byte is unsigned so that values from 0x80 up are not sign-extended. The bytes 0x01
        // 0xE0 give 480.
        for (const unsigned char byte : Take(size).m_rest) number = number << 8 | byte;
        return number;
    }
    // Each byte holds 7 bits, and a set top bit says that another follows: 0x81 0x48 gives 1 * 128
    // + 72 = 200.
    std::uint32_t VariableNumber() {
        std::uint32_t number = 0;
        for (std::uint32_t byte = 0x80; byte & 0x80;) {
            byte = Number(1);
            number = number << 7 | (byte & 0x7F);
        }
        return number;
    }
    /// The body of the next chunk.
    Bytes Chunk() {
        Take(4);
        return Take(Number(4));
    }

private:
    std::string_view m_rest;
};

/// What the tracks say about time.
struct Timing {
    // These defaults hold when the file sets nothing: 120 crotchets a minute, in 4/4.
    double secondsPerCrotchet = 0.5;
    double crotchetsPerBar = 4;
    std::uint32_t lastNoteTick = 0;
};

void ReadMeta(Bytes& track, std::uint32_t tick, Timing& timing) {
    const int kind = track.Number(1);
    // The data is taken before the kind is looked at, so that the track moves past ignored events
    // too.
    Bytes data = track.Take(track.VariableNumber());
    if (kind != kTempo && kind != kMetre) return;
    if (tick > 0) throw std::runtime_error("a loop must keep one tempo and one metre");
    if (kind == kTempo) {
        timing.secondsPerCrotchet = data.Number(3) / 1e6;
    } else {
        const double beats = data.Number(1);
        // The second byte is a power of two: 6/8 is stored as 6 and 3, and gives 4 * 6 / 8 = 3
        // crotchets.
        timing.crotchetsPerBar = 4 * beats / (1 << data.Number(1));
    }
}

/// abc2midi gives every event a status byte of its own.
void ReadTrack(Bytes track, Timing& timing) {
    std::uint32_t tick = 0;
    while (!track.Empty()) {
        // Each event stores only its distance from the one before.
        tick += track.VariableNumber();
        const int status = track.Number(1);
        const int kind = status & 0xF0;
        if (status == kMeta) {
            ReadMeta(track, tick, timing);
        } else if (kind == kSystem) {
            track.Take(track.VariableNumber());
        } else {
            track.Take(kind == kProgramChange || kind == kChannelPressure ? 1 : 2);
        }
        if (kind == kNoteOn) timing.lastNoteTick = std::max(timing.lastNoteTick, tick);
    }
}

}  // namespace

double SecondsToLastBarLine(std::string_view midi) {
    Bytes file(midi);
    Bytes header = file.Chunk();
    // Skips the format and the number of tracks, two bytes each.
    header.Take(4);
    const double ticksPerCrotchet = header.Number(2);
    Timing timing;
    while (!file.Empty()) ReadTrack(file.Chunk(), timing);
    // A note right on a bar line opens a new bar. With 480 ticks to a crotchet in 4/4, a last note
    // at tick 1919 gives 1 bar and one at 1920 gives 2, or 4 seconds at the default tempo.
    const int bars = 1 + static_cast<int>(timing.lastNoteTick / (ticksPerCrotchet * timing.crotchetsPerBar));
    return bars * timing.crotchetsPerBar * timing.secondsPerCrotchet;
}

}  // namespace Bake
