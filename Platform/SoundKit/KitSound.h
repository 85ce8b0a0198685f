// Platform/SoundKit/KitSound.h
#pragma once
#include "Platform/SoundKit/KitPcm.h"

#include <memory>
#include <utility>
#include <vector>

namespace Orvex::SoundKit {

class LoopbackDevice;
class SoundStream;
class System;

// A decoded sound the kit can play on any number of channels at once. Its AL buffer on a device
// is made on the mixer the first time a channel plays it there. One whose file still arrives grows
// as the kit pulls its stream, and its channels render it themselves meanwhile.
class Sound {
public:
    Sound(System& system, Pcm pcm, Mode mode, std::unique_ptr<SoundStream> stream = nullptr);
    ~Sound();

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
    using DeviceBuffer = std::pair<const LoopbackDevice*, uint32_t>;
    // With the device bound.
    uint32_t GetBuffer(const LoopbackDevice* device);
    std::vector<DeviceBuffer> TakeBuffers();
    const Pcm& GetPcm() const { return m_Pcm; }
    Mode GetModeUnlocked() const { return m_Mode; }
    bool IsGrowing() const { return m_Stream != nullptr; }

    // On the main thread: takes what its stream has brought, reading outside the system's lock.
    void Grow();

private:
    System& m_System;
    Pcm m_Pcm;
    Mode m_Mode;
    void* m_UserData = nullptr;
    std::vector<DeviceBuffer> m_Buffers;
    std::unique_ptr<SoundStream> m_Stream;
};

} // namespace Orvex::SoundKit
