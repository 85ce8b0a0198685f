// Runtime/Managed/ScriptBehaviourServices.h
#pragma once
// What script components ask of the subsystems that run their rendering, GUI, physics and audio
// hooks: a camera's image effects, the GUI state around OnGUI, the managed collision records and
// the audio module's custom filters. This base has none of them: nothing is registered, no record
// or filter is made.
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>

namespace Orvex {

class Component;
class GUILayoutCache;
class ScriptBehaviour;
struct ScriptingObject;

// The audio module's filter that feeds a script's OnAudioFilterRead; owned by the component.
class ScriptAudioFilter {
public:
    virtual ~ScriptAudioFilter() = default;
};

class ScriptBehaviourServices {
public:
    using RenderImageFunction = void (*)(ScriptBehaviour* component, ScriptingObject* source,
                                         ScriptingObject* destination);
    // What a camera keeps of one image effect.
    struct ImageEffect {
        ScriptBehaviour* component;
        RenderImageFunction render;
        uint8_t transformsToLDR;
        uint8_t opaque;
    };

    ScriptBehaviourServices() = default;
    ScriptBehaviourServices(const ScriptBehaviourServices&) = delete;
    ScriptBehaviourServices& operator=(const ScriptBehaviourServices&) = delete;
    virtual ~ScriptBehaviourServices() = default;

    virtual void AddImageEffect(Component& /*camera*/, const ImageEffect& /*effect*/) {}
    virtual void RemoveImageEffect(Component& /*camera*/, ScriptBehaviour* /*component*/,
                                   RenderImageFunction /*render*/) {}

    // Around one OnGUI: the GUI state is saved and the cache made current, then the cache is
    // cleared and the state restored (by its exception path after an exception).
    virtual GUILayoutCache* CreateLayoutCache() { return nullptr; }
    virtual void DestroyLayoutCache(GUILayoutCache* /*cache*/) {}
    virtual void BeginOnGUI(GUILayoutCache* /*cache*/) {}
    virtual void EndOnGUI(bool /*afterException*/) {}
    // The current GUI event's type word.
    virtual int32_t GetCurrentEventType() const { return -1; }

    // The managed record of a native collision, made by physics (IPhysics slot 8); null without
    // physics.
    virtual ScriptingObject* GetCollisionObject(const void* collision);
    virtual ScriptingObject* GetCollision2DObject(const void* /*collision*/) { return nullptr; }

    // Without an audio module no filter is made and no DSP exists.
    virtual bool HasAudio() const { return false; }
    virtual ScriptAudioFilter* CreateScriptFilter(ScriptBehaviour& /*component*/) { return nullptr; }
    virtual void* GetFilterDSP(ScriptAudioFilter& /*filter*/) { return nullptr; }
    virtual void* GetChainFilterDSP(ScriptAudioFilter& /*filter*/) { return nullptr; }
    virtual void SetDSPBypass(void* /*dsp*/, bool /*bypass*/) {}
};

// Whether the world is playing: set once the player starts; load errors and missing scripts are
// reported only then.
bool IsWorldPlaying();
void SetWorldPlaying(bool playing);

} // namespace Orvex
