// Runtime/ObjectModel/Serialize/SerializedAssetFile.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/Serialize/ResourceImage.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class CacheReaderBase;
class Object;
enum ObjectCreationMode : int32_t;

// One row of a file's object table. The byte start is relative to the file's start offset, with the
// data offset already added; it is kept in 64 bits so that offset sums never wrap.
struct ObjectEntry {
    int32_t pathID = 0;
    int64_t byteStart = 0;
    int32_t byteSize = 0;
    int32_t typeID = 0;
    int16_t classID = 0;
    int16_t isDestroyed = 0;
};

// Another file that a file's objects refer to; file ID i (from 1) names the i-th of them.
struct ExternalReference {
    EngineString pathName;
    int32_t type = 0;
    uint32_t identifier[4] = {};
};

// One serialized asset file opened for reading: a big-endian header, a metadata block listing the
// objects and the external files, and the objects' bytes, which are read on demand through the
// file's block reader. It has no lock: its owner serializes every use.
class SerializedAssetFile {
public:
    static constexpr uint32_t kCurrentVersion = 9;
    static constexpr int32_t kBuildTarget = 9;
    static constexpr const char* kEngineVersion = "4.6.5f1";
    static constexpr size_t kHeaderSize = 20;

    SerializedAssetFile();
    SerializedAssetFile(const SerializedAssetFile&) = delete;
    SerializedAssetFile& operator=(const SerializedAssetFile&) = delete;
    ~SerializedAssetFile();

    // Attach a reader (a block-cached file reader, or one over memory blocks that are not owned) and
    // read the header; false when the file is unusable. Options get bit 8 added; bit 9 presets swapped.
    bool InitializeFromFile(const char* path, const ResourceImageGroup& resourceImages, size_t blockSize,
                            size_t cacheBlocks, uint32_t options, uint32_t startOffset);
    bool InitializeFromMemory(uint8_t** blocks, size_t length, uint32_t startOffset, uint32_t options);

    bool ReadHeader();
    // The data end bounds every object row: the file size for version 9, the start of the
    // trailing metadata for older versions.
    bool ReadMetadata(uint32_t version, uint32_t dataOffset, const uint8_t* buffer, size_t length,
                      uint64_t dataEnd);
    bool ReadMetadataSwapped(uint32_t version, uint32_t dataOffset, const uint8_t* buffer, size_t length,
                             uint64_t dataEnd);

    // Creates the object (unless one is passed in) and reads its bytes. dataReadFlag is cleared once
    // the bytes were read; a swapped file's objects are created but not read, and leave it alone.
    void ReadObject(int32_t pathID, int32_t instanceID, ObjectCreationMode mode, bool isPersistent,
                    bool& dataReadFlag, Object*& object);
    // Creates the entry's object without reading it; null for a missing or destroyed entry and for
    // a class that cannot be created (reported).
    Object* ProduceObject(int32_t pathID, int32_t instanceID, ObjectCreationMode mode);

    // Path ids of the entries that are not destroyed and whose class can be created.
    void GetAllObjectIDs(DynamicArray<int32_t>& pathIDs) const;
    bool IsAvailable(int32_t pathID) const;
    // Only for a path id the table holds.
    int16_t GetClassID(int32_t pathID) const;
    // 0 for an empty table.
    int32_t GetHighestID() const;
    // False when the entry was missing and has been inserted, destroyed, at its sorted place.
    bool MarkDestroyed(int32_t pathID);

    void AddExternalRef(const ExternalReference& reference);
    size_t GetExternalRefCount() const { return m_ExternalCount; }
    // Stays valid while the table grows.
    const ExternalReference& GetExternalRef(size_t index) const;

    const DynamicArray<ObjectEntry>& GetObjectEntries() const { return m_Objects; }
    uint32_t GetStartOffset() const { return m_StartOffset; }
    uint32_t GetLoadOptions() const { return m_LoadOptions; }
    int32_t GetBuildTarget() const { return m_BuildTarget; }
    bool IsSwapped() const { return m_Swapped; }
    bool IsModified() const { return m_Modified; }
    bool IsFromMemory() const { return m_FromMemory; }
    bool IsExternalStream() const { return m_ExternalStream; }
    void SetExternalStream(bool externalStream) { m_ExternalStream = externalStream; }
    CacheReaderBase* GetReader() const { return m_Reader; }
    const ResourceImageGroup& GetResourceImages() const { return m_ResourceImages; }

private:
    // External references live in chunks allocated on demand, so that their addresses never move.
    static constexpr size_t kExternalChunkSize = 1024;
    struct ExternalChunk;
    class MetadataCursor;

    void Attach(CacheReaderBase* reader, uint32_t startOffset, uint32_t options);
    bool ParseMetadata(MetadataCursor& cursor, uint32_t version, uint32_t dataOffset, uint64_t dataEnd);
    bool ReadObjectRows(MetadataCursor& cursor, uint32_t dataOffset, uint64_t dataEnd, bool widePathIDs);
    bool ReadExternalRows(MetadataCursor& cursor, uint32_t version);
    bool IsVersionAccepted(const EngineString& engineVersion, int32_t typeTreeFlag) const;
    void ReadObjectData(const ObjectEntry& entry, ObjectCreationMode mode, Object& object);
    const ObjectEntry* FindEntry(int32_t pathID) const;
    // The position at which the path id is or would be inserted.
    size_t LowerBound(int32_t pathID) const;
    ExternalReference* AppendExternalRef();
    void DestroyExternalRefs();

    uint32_t m_StartOffset = 0;
    DynamicArray<ObjectEntry> m_Objects;
    bool m_Swapped = false;
    bool m_Modified = false;
    bool m_FromMemory = false;
    bool m_ExternalStream = false;
    uint32_t m_LoadOptions = 0;
    int32_t m_BuildTarget = -2;
    DynamicArray<ExternalChunk*> m_ExternalChunks;
    size_t m_ExternalCount = 0;
    CacheReaderBase* m_Reader = nullptr;
    ResourceImageGroup m_ResourceImages;
};

} // namespace Orvex
