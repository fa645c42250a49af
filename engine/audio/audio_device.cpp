#include "engine/audio/audio_device.h"

#include "engine/audio/private/mixer.h"
#include "engine/base/log.h"

namespace Engine::Audio {
namespace {

bool Open(std::unique_ptr<Output> (*open)()) {
    Mixer& mixer = Mixer::Get();
    mixer.SetOutput(nullptr);  // Only one can be current.
    mixer.SetOutput(open());
    if (!mixer.GetOutput()) Log::Info("There is no audio device, so the game is silent");
    return mixer.GetOutput();
}

}  // namespace

bool OpenDevice() {
    AudioSettings::Find();  // Reads every clip now, rather than in the frame of the first sound.
    return Open(&Output::OpenDefault);
}

bool OpenLoopback() { return Open(&Output::OpenLoopback); }

std::vector<float> MixLoopback(float seconds) { return Require(Mixer::Get().GetOutput()).MixLoopback(seconds); }

}  // namespace Engine::Audio
