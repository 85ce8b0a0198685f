// Runtime/ObjectModel/Serialize/CachedReader.h
#pragma once
#include "Runtime/ObjectModel/Serialize/ResourceImage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Orvex {

class CacheReaderBase;

// Where a class finds data that it streams from a resource image later instead of reading it now.
struct ResourceImageLocation {
    size_t offset = 0;
    size_t size = 0;
    EngineString path;
};

// A read cursor over a block source, confined to a window (the bytes of one object). It keeps one
// block pinned so that fixed-width values move with a compare and a copy. Reads outside the window
// are reported once and yield zeros from then on.
class CachedReader {
public:
    CachedReader() = default;
    CachedReader(const CachedReader&) = delete;
    CachedReader& operator=(const CachedReader&) = delete;

    void Begin(CacheReaderBase& reader, size_t windowStart, size_t windowSize);
    // The final absolute position; the block is unpinned.
    size_t End();

    // The inline path for values; the block edge goes through Read.
    template <class T>
    void ReadValue(T& value) {
        if (static_cast<size_t>(m_BlockEnd - m_Cursor) >= sizeof(T)) {
            std::memcpy(&value, m_Cursor, sizeof(T));
            m_Cursor += sizeof(T);
        } else {
            Read(&value, sizeof(T));
        }
    }
    // Up to one block across a block edge; zeros when out of bounds.
    void Read(void* destination, size_t length);
    // Any length; whole blocks are read straight from the source.
    void ReadBlocks(void* destination, size_t length);
    void Skip(size_t length);
    void Align();
    void Seek(size_t position);

    size_t GetPosition() const;
    // Before the window's end (and the source's).
    size_t GetBytesLeft() const;
    bool IsOutOfBounds() const { return m_OutOfBounds; }
    // Whether count elements of at least elementSize stored bytes each fit before the window's end
    // (and the source's); a count that cannot fit is reported and marks the cursor out of bounds.
    bool CheckCount(int64_t count, size_t elementSize);

    void SetResourceImages(const ResourceImageGroup& group) { m_ResourceImageGroup = group; }
    // The slot of the file's group that FetchResourceImageData serves; -1 clears it.
    void SetActiveResourceImage(int32_t slot);
    bool HasActiveResourceImage() const { return m_ActiveResourceImage != nullptr; }
    // Null, with an error, when no image is active or the range leaves the image.
    const uint8_t* FetchResourceImageData(size_t offset, size_t size);
    void GetResourceImageLocation(size_t offset, size_t size, ResourceImageLocation& location) const;

private:
    // Reports and marks out of bounds; once marked, nothing more is reported.
    void CheckBounds(size_t position, size_t length);
    void MarkOutOfBounds();
    void PinBlock(size_t blockIndex);
    void ReportOutOfBounds(size_t position, const char* relation, size_t limit) const;

    uint8_t* m_Cursor = nullptr;
    uint8_t* m_BlockBegin = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    CacheReaderBase* m_Reader = nullptr;
    int64_t m_Block = -1;
    size_t m_BlockSize = 0;
    size_t m_WindowStart = 0;
    size_t m_WindowEnd = 0;
    bool m_OutOfBounds = false;
    ResourceImage* m_ActiveResourceImage = nullptr;
    ResourceImageGroup m_ResourceImageGroup;
};

} // namespace Orvex
