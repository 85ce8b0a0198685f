// Runtime/Audio/IAudio.h
#pragma once

namespace Orvex {

class Behaviour;
class ScriptAudioFilter;

// The audio module's interface, through which the player loop, pause, quit and level loading reach
// audio without linking to it. The module registers its implementation at start-up and keeps it
// alive while registered; with none registered the audio steps are left out.
class IAudio {
public:
    virtual ~IAudio() = default;

    virtual void SetPause(bool paused) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void UpdateVideoTextures() = 0;
    // The player is quitting.
    virtual void Quit() = 0;
    // A level has been read and the old scene is about to be unloaded.
    virtual void LevelWillChange() = 0;

    // The custom filter that feeds a script component's OnAudioFilterRead, owned by the component,
    // and the DSPs it runs on; a module without custom filters makes none.
    virtual ScriptAudioFilter* CreateScriptFilter(Behaviour& /*component*/) { return nullptr; }
    virtual void* GetFilterDSP(ScriptAudioFilter& /*filter*/) { return nullptr; }
    virtual void* GetChainFilterDSP(ScriptAudioFilter& /*filter*/) { return nullptr; }
    virtual void SetDSPBypass(void* /*dsp*/, bool /*bypass*/) {}
};

// Null while no audio module is registered; the slot is the module-interface registry's.
IAudio* GetIAudio();
void SetIAudio(IAudio* audio);

} // namespace Orvex
