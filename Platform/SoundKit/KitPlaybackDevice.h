// Platform/SoundKit/KitPlaybackDevice.h
#pragma once
#include <cstdint>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace Orvex::SoundKit {

// The machine's sound device, where there is one: the mixed blocks play through it as one
// source's queue of buffers, the channels straight to the speakers. Only the mixer calls it.
class PlaybackDevice {
public:
    PlaybackDevice() = default;
    PlaybackDevice(const PlaybackDevice&) = delete;
    PlaybackDevice& operator=(const PlaybackDevice&) = delete;
    ~PlaybackDevice();

    // How many sound devices there are to play through: 0 or 1, the default one.
    static int32_t CountDevices();
    // Float frames of the given channel count (1, 2, 4, 6 or 8) at the given rate, at most the
    // given number of blocks queued ahead.
    bool Open(int32_t channels, int32_t rate, int32_t blocksAhead);
    void Close();
    // Queues one block and keeps the source playing; a block finding the queue full is dropped.
    void Queue(const float* interleaved, int32_t frames);

private:
    void Reclaim();

    ALCdevice_struct* m_Device = nullptr;
    ALCcontext_struct* m_Context = nullptr;
    uint32_t m_Source = 0;
    int32_t m_Format = 0, m_Channels = 0, m_Rate = 0, m_BlocksAhead = 0;
    std::vector<uint32_t> m_Buffers, m_Free;
};

} // namespace Orvex::SoundKit
