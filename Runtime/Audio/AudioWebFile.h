// Runtime/Audio/AudioWebFile.h
#pragma once
// The file callbacks through which the sound kit reads a web clip from its request's download so
// far, on whichever thread reads the sound; each holds the request's lock around its work.
#include "Platform/SoundKit/KitTypes.h"

#include <cstdint>

namespace Orvex {

class WWW;

class AudioWebFile {
public:
    static SoundKit::Result Open(const char* name, int unicode, uint32_t* fileSize, void** handle, void** userData);
    static SoundKit::Result Close(void* handle, void* userData);
    static SoundKit::Result Read(void* handle, void* buffer, uint32_t count, uint32_t* bytesRead, void* userData);
    static SoundKit::Result Seek(void* handle, uint32_t position, void* userData);

    // The file's size judged from the bytes downloaded and the progress: unknown, the largest
    // 32-bit value, unless the quotient is finite and fits.
    static uint32_t EstimateSize(uint32_t downloaded, float progress);

private:
    AudioWebFile(WWW& request, uint32_t size) : m_Request(request), m_Size(size) {}

    uint32_t m_Position = 0;
    WWW& m_Request;
    uint32_t m_Size;
};

} // namespace Orvex
