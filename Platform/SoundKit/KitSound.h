// Platform/SoundKit/KitSound.h
#pragma once
#include "Platform/SoundKit/KitPcm.h"

namespace Orvex::SoundKit {

class System;

// A decoded sound the kit can play on any number of channels at once. Its AL buffer is made on
// the mixer the first time a channel plays it.
class Sound {
public:
    Sound(System& system, Pcm pcm, Mode mode) : m_System(system), m_Pcm(std::move(pcm)), m_Mode(mode) {}

    Result getFormat(SoundType* type, SoundFormat* format, int32_t* channels, int32_t* bits);
    Result getDefaults(float* frequency, float* volume, float* pan, int32_t* priority);
    Result getMode(Mode* mode);
    // Loop and 2D/3D bits only; the rest were fixed when the sound was made.
    Result setMode(Mode mode);
    Result getLength(uint32_t* length, TimeUnit unit);
    Result setUserData(void* data);
    Result getUserData(void** data);
    Result release();

    // Under the system's lock, on the mixer.
    uint32_t GetBuffer();
    uint32_t TakeBuffer();
    const Pcm& GetPcm() const { return m_Pcm; }
    Mode GetModeUnlocked() const { return m_Mode; }

private:
    System& m_System;
    Pcm m_Pcm;
    Mode m_Mode;
    void* m_UserData = nullptr;
    uint32_t m_Buffer = 0;
};

} // namespace Orvex::SoundKit
