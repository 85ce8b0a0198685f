// Platform/SoundKit/KitLoopbackDevice.h
#pragma once
#include <cstdint>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace Orvex::SoundKit {

// One OpenAL loopback device and its context: the mixer renders its blocks into memory, so the
// kit decides where they go. Only the thread that renders makes AL calls on it.
class LoopbackDevice {
public:
    LoopbackDevice() = default;
    LoopbackDevice(const LoopbackDevice&) = delete;
    LoopbackDevice& operator=(const LoopbackDevice&) = delete;
    ~LoopbackDevice();

    // Settles which back ends the library may use; before its first device of any kind.
    static void ChooseBackEnds();

    // Float frames of the given channel count (1, 2, 4, 6 or 8) at the given rate.
    bool Open(int32_t channels, int32_t rate);
    void Close();
    bool IsOpen() const { return m_Context != nullptr; }
    // Makes the context current on the calling thread; every AL call on it follows this.
    void Bind() const;
    // Leaves the calling thread without a context, as a thread must before it ends.
    static void Unbind();
    void Render(float* interleaved, int32_t frames);

private:
    ALCdevice_struct* m_Device = nullptr;
    ALCcontext_struct* m_Context = nullptr;
};

} // namespace Orvex::SoundKit
