// Runtime/Audio/AudioFilterScript.h
#pragma once
// The script host's side of script sample filters, which audio sits below: the call into a
// behaviour's "OnAudioFilterRead" on the mixer thread, with the thread attached to the managed
// runtime for it. Runtime/Managed installs it through the module-interface registry.
#include <cstdint>

namespace Orvex {

namespace SoundKit {
class DSP;
} // namespace SoundKit

class Component;
class ScriptBehaviour;

class AudioFilterScript {
public:
    AudioFilterScript() = default;
    AudioFilterScript(const AudioFilterScript&) = delete;
    AudioFilterScript& operator=(const AudioFilterScript&) = delete;
    virtual ~AudioFilterScript() = default;

    // Hands the owner's script count interleaved samples of that many channels and takes back
    // what it left; false, the samples as they came, when it has no managed object or raised.
    virtual bool ReadFilter(ScriptBehaviour& owner, float* samples, int32_t count, int32_t channels) = 0;
    // The unit of a script component with a filter, made where missing when asked; null for any
    // other component.
    virtual SoundKit::DSP* GetScriptFilterDSP(Component& component, bool create) = 0;
};

} // namespace Orvex
