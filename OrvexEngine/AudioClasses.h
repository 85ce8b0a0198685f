// OrvexEngine/AudioClasses.h
// OrvexEngine.AudioClip in the engine assembly: its length through one internal call, and the two
// script callbacks the engine fires through private invoke methods when it wants samples or moves a
// script-fed clip's position. WebCamDevice, the value describing one camera, comes with it.
#pragma once
#include "OrvexEngine/Interop/AudioClipCalls.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedArray;
struct ManagedDelegate;
struct ManagedString;

struct AudioClipLayout : EngineObjectLayout {
    // OrvexEngine.AudioClip/PCMReaderCallback, or null.
    ManagedDelegate* m_PCMReaderCallback;
    // OrvexEngine.AudioClip/PCMSetPositionCallback, or null.
    ManagedDelegate* m_PCMSetPositionCallback;

    // Seconds.
    float GetLength();
    // Each does nothing while its callback is null; the callback's exception goes on to the
    // engine's invocation, which logs it.
    void InvokePCMReaderCallback_Internal(ManagedArray* data);
    void InvokePCMSetPositionCallback_Internal(int32_t position);
};

struct WebCamDeviceLayout {
    ManagedString* m_Name;
    // Bit 0: the camera faces the user.
    int32_t m_Flags;

    ManagedString* GetName() { return m_Name; }
    bool GetIsFrontFacing() { return (m_Flags & 1) != 0; }
};

// After the object hierarchy, which defines Object, and the core types.
void DefineAudioClasses(ManagedImage& image);

} // namespace Orvex
