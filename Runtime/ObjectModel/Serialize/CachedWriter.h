// Runtime/ObjectModel/Serialize/CachedWriter.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Orvex {

class CacheWriterBase;

// A write cursor over a block sink that keeps one block pinned, so that fixed-width values move
// with a compare and a copy.
class CachedWriter {
public:
    CachedWriter() = default;
    CachedWriter(const CachedWriter&) = delete;
    CachedWriter& operator=(const CachedWriter&) = delete;

    // False when the sink cannot give its first block.
    bool Begin(CacheWriterBase& writer);
    // The sink's verdict on the final length.
    bool End();

    // The inline path keeps one byte to spare in the block; the edge goes through Write.
    template <class T>
    void WriteValue(const T& value) {
        if (static_cast<size_t>(m_BlockEnd - m_Cursor) > sizeof(T)) {
            std::memcpy(m_Cursor, &value, sizeof(T));
            m_Cursor += sizeof(T);
        } else {
            Write(&value, sizeof(T));
        }
    }
    // Up to one block across a block edge.
    void Write(const void* source, size_t length);
    void WriteBlocks(const void* source, size_t length);
    // Zero bytes up to the next multiple of 4.
    void Align();
    void Seek(size_t position);
    size_t GetPosition() const;
    // A sink that could not give a block has lost the bytes meant for it.
    bool HasFailed() const { return m_Failed; }

private:
    void PinBlock(size_t blockIndex);

    uint8_t* m_Cursor = nullptr;
    uint8_t* m_BlockBegin = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    int64_t m_Block = -1;
    CacheWriterBase* m_Writer = nullptr;
    size_t m_BlockSize = 0;
    bool m_Failed = false;
};

} // namespace Orvex
