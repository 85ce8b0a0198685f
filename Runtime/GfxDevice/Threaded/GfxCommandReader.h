// Runtime/GfxDevice/Threaded/GfxCommandReader.h
#pragma once
#include <cstdint>
#include <vector>

namespace Orvex {

class CommandStreamBuffer;

// The reading half of the device command stream, the mirror of GfxCommandWriter. A read that
// cannot be served, or a streamed block whose length word or chunk markers do not match, marks
// the stream as broken: its following bytes cannot be trusted as commands.
class GfxCommandReader {
public:
    // Streamed data comes only on the live queue; replayed lists carry all data inline.
    GfxCommandReader(CommandStreamBuffer& stream, bool liveQueue) : m_Stream(stream), m_LiveQueue(liveQueue) {}

    int32_t Code() { return *Item<int32_t>(); }

    // Points into the stream, valid until the next release; a zeroed value when the read failed.
    template <typename T>
    const T* Item() {
        return static_cast<const T*>(ReadBytes(sizeof(T), alignof(T) > 4 ? alignof(T) : 4));
    }
    const void* Bytes(uint32_t size) { return ReadBytes(size, 1); }
    const void* GetAligned(uint32_t size) { return ReadBytes(size, 4); }

    // The data of a command marked "data": streamed into `scratch` or in place in the stream.
    const uint8_t* BufferData(uint32_t size, std::vector<uint8_t>& scratch);
    // Streamed data into `destination`, or dropped when it is null.
    void StreamedData(void* destination, uint32_t size);
    // Answers the writer's in-stream readback with the source bytes.
    void WriteReplyData(const void* source, uint32_t size);

    void Release();
    bool IsBroken() const { return m_Broken; }

private:
    const void* ReadBytes(uint32_t size, uint32_t alignment);
    bool ExpectWord(uint32_t expected);

    CommandStreamBuffer& m_Stream;
    bool m_LiveQueue;
    bool m_Broken = false;
};

} // namespace Orvex
