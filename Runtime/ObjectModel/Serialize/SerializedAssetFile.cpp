// Runtime/ObjectModel/Serialize/SerializedAssetFile.cpp
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"
#include "Runtime/ObjectModel/Serialize/FileCacherRead.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h"

#include <cstring>
#include <limits>
#include <string>

namespace Orvex {

namespace {

constexpr size_t kMemoryBlockSize = 102400;
constexpr int32_t kDeprecatedClassID = 1012;
constexpr int32_t kReplacementClassID = 1011;
constexpr uint32_t kAllHideFlags = 0xF;
// Path id, byte start, byte size, type id, class id, is-destroyed.
constexpr size_t kObjectRowSize = 20;
// The smallest external row of each layout: its strings empty.
constexpr size_t kExternalRowSize = 1;
constexpr size_t kExternalRowSizeWithIdentifier = kExternalRowSize + 16 + 4;
constexpr size_t kExternalRowSizeWithDiscardedString = kExternalRowSizeWithIdentifier + 1;

uint16_t SwapBytes(uint16_t value) {
    return __builtin_bswap16(value);
}
uint32_t SwapBytes(uint32_t value) {
    return __builtin_bswap32(value);
}
uint64_t SwapBytes(uint64_t value) {
    return __builtin_bswap64(value);
}

uint32_t ReadBigEndian32(const uint8_t* bytes) {
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}

int32_t MapDeprecatedClassID(int32_t id) {
    return id == kDeprecatedClassID ? kReplacementClassID : id;
}

size_t GetMinimumExternalRowSize(uint32_t version) {
    if (version >= 6)
        return kExternalRowSizeWithDiscardedString;
    return version >= 5 ? kExternalRowSizeWithIdentifier : kExternalRowSize;
}

} // namespace

struct SerializedAssetFile::ExternalChunk {
    ExternalReference references[kExternalChunkSize];
};

// Reads fixed-width fields and strings from the metadata block, in the file's byte order; a read
// past the block fails and leaves the cursor failed.
class SerializedAssetFile::MetadataCursor {
public:
    MetadataCursor(const uint8_t* buffer, size_t length, bool swapped)
        : m_Buffer(buffer), m_Length(length), m_Swapped(swapped) {}

    template <class T>
    bool Read(T& value) {
        if (m_Length - m_Position < sizeof(T))
            return Fail();
        std::memcpy(&value, m_Buffer + m_Position, sizeof(T));
        m_Position += sizeof(T);
        if (m_Swapped)
            value = SwapBytes(value);
        return true;
    }

    // Signed fields travel through their unsigned twins for the byte swap.
    bool ReadInt32(int32_t& value) {
        uint32_t raw = 0;
        const bool read = Read(raw);
        value = static_cast<int32_t>(raw);
        return read;
    }

    // A string ends at its NUL, or at the end of the block; the cursor moves past the NUL.
    bool ReadString(EngineString* text) {
        if (m_Failed)
            return false;
        const uint8_t* begin = m_Buffer + m_Position;
        const size_t remaining = m_Length - m_Position;
        // An empty block may have no storage at all.
        const void* nul = remaining != 0 ? std::memchr(begin, 0, remaining) : nullptr;
        const size_t length = nul != nullptr ? static_cast<const uint8_t*>(nul) - begin : remaining;
        if (text != nullptr)
            text->assign(reinterpret_cast<const char*>(begin), length);
        m_Position += nul != nullptr ? length + 1 : length;
        return true;
    }

    // Whether count rows of at least rowSize bytes each can still follow.
    bool CanHold(int64_t count, size_t rowSize) {
        if (count < 0 || static_cast<uint64_t>(count) > (m_Length - m_Position) / rowSize)
            return Fail();
        return true;
    }

private:
    bool Fail() {
        m_Failed = true;
        m_Position = m_Length;
        return false;
    }

    const uint8_t* m_Buffer;
    size_t m_Length;
    size_t m_Position = 0;
    bool m_Swapped;
    bool m_Failed = false;
};

SerializedAssetFile::SerializedAssetFile()
    : m_Objects(kMemSerialization), m_ExternalChunks(kMemSerialization) {}

SerializedAssetFile::~SerializedAssetFile() {
    ORVEX_DELETE(m_Reader, kMemFile);
    DestroyExternalRefs();
}

void SerializedAssetFile::Attach(CacheReaderBase* reader, uint32_t startOffset, uint32_t options) {
    ORVEX_DELETE(m_Reader, kMemFile);
    m_Reader = reader;
    m_StartOffset = startOffset;
    m_LoadOptions = options | kTransferFromSerializedFile;
    m_Swapped = (options & kTransferSwapEndianess) != 0;
}

bool SerializedAssetFile::InitializeFromFile(const char* path, const ResourceImageGroup& resourceImages,
                                             size_t blockSize, size_t cacheBlocks, uint32_t options,
                                             uint32_t startOffset) {
    Attach(ORVEX_NEW(FileCacherRead, kMemFile, std::string(path), blockSize, cacheBlocks), startOffset,
           options);
    m_ResourceImages = resourceImages;
    return m_Reader != nullptr && ReadHeader();
}

bool SerializedAssetFile::InitializeFromMemory(uint8_t** blocks, size_t length, uint32_t startOffset,
                                               uint32_t options) {
    m_FromMemory = true;
    Attach(ORVEX_NEW(MemoryCacherReadBlocks, kMemFile, blocks, length, kMemoryBlockSize), startOffset,
           options);
    return m_Reader != nullptr && ReadHeader();
}

bool SerializedAssetFile::ReadHeader() {
    if (m_Reader == nullptr)
        return false;
    const uint64_t readerLength = m_Reader->GetLength();
    if (uint64_t(m_StartOffset) + kHeaderSize > readerLength)
        return false;
    uint8_t header[kHeaderSize];
    ReadFileCache(*m_Reader, header, m_StartOffset, kHeaderSize);
    const uint32_t metadataSize = ReadBigEndian32(header);
    const uint32_t fileSize = ReadBigEndian32(header + 4);
    const uint32_t version = ReadBigEndian32(header + 8);
    uint32_t dataOffset = ReadBigEndian32(header + 12);
    if (metadataSize == 0xFFFFFFFF || version == 1 || version > kCurrentVersion)
        return false;
    if (uint64_t(m_StartOffset) + fileSize > readerLength)
        return false;

    uint64_t metadataStart;
    uint64_t metadataLength;
    uint64_t dataEnd;
    uint8_t endianness;
    if (version == kCurrentVersion) {
        // The metadata must lie inside the file, as the data offset must.
        if (dataOffset > fileSize || kHeaderSize + uint64_t(metadataSize) > fileSize)
            return false;
        metadataStart = kHeaderSize;
        metadataLength = metadataSize;
        dataEnd = fileSize;
        endianness = header[16];
    } else {
        if (metadataSize == 0 || metadataSize > fileSize)
            return false;
        dataEnd = fileSize - metadataSize;
        ReadFileCache(*m_Reader, &endianness, m_StartOffset + dataEnd, 1);
        metadataStart = dataEnd + 1;
        metadataLength = metadataSize - 1;
        dataOffset = 0;
    }
    if (endianness > 1)
        return false;
    m_Swapped = endianness == 1;

    DynamicArray<uint8_t> metadata(kMemSerialization);
    if (!metadata.resize_uninitialized(metadataLength))
        return false;
    ReadFileCache(*m_Reader, metadata.data(), m_StartOffset + metadataStart, metadataLength);
    const bool parsed =
        m_Swapped ? ReadMetadataSwapped(version, dataOffset, metadata.data(), metadataLength, dataEnd)
                  : ReadMetadata(version, dataOffset, metadata.data(), metadataLength, dataEnd);
    if (!parsed)
        ReportErrorFormat(0, "Failed to read file '%s' because it is corrupted.", m_Reader->GetName());
    return parsed;
}

bool SerializedAssetFile::ReadMetadata(uint32_t version, uint32_t dataOffset, const uint8_t* buffer,
                                       size_t length, uint64_t dataEnd) {
    MetadataCursor cursor(buffer, length, false);
    return ParseMetadata(cursor, version, dataOffset, dataEnd);
}

bool SerializedAssetFile::ReadMetadataSwapped(uint32_t version, uint32_t dataOffset, const uint8_t* buffer,
                                              size_t length, uint64_t dataEnd) {
    MetadataCursor cursor(buffer, length, true);
    return ParseMetadata(cursor, version, dataOffset, dataEnd);
}

bool SerializedAssetFile::ParseMetadata(MetadataCursor& cursor, uint32_t version, uint32_t dataOffset,
                                        uint64_t dataEnd) {
    EngineString engineVersion;
    if (version >= 7 && !cursor.ReadString(&engineVersion))
        return false;
    if (version >= 8) {
        if (!cursor.ReadInt32(m_BuildTarget))
            return false;
        if (m_BuildTarget != kBuildTarget) {
            ReportErrorFormat(
                0,
                "The file can not be loaded because it was created for another build target that "
                "is not compatible with this platform.\nPlease make sure to build asset bundles "
                "using the build target platform that it is used by.\nFile's Build target is: %d\n",
                m_BuildTarget);
            return false;
        }
    }
    int32_t typeTreeFlag = 0;
    if (!cursor.ReadInt32(typeTreeFlag))
        return false;
    if (typeTreeFlag != 0)
        ReportError(
            0, "Serialized file contains typetrees but the target can't use them. Will ignore typetrees.");
    int32_t widePathIDs = 0;
    if (version >= 7 && !cursor.ReadInt32(widePathIDs))
        return false;
    if (!ReadObjectRows(cursor, dataOffset, dataEnd, widePathIDs != 0))
        return false;
    if (!IsVersionAccepted(engineVersion, typeTreeFlag)) {
        ReportErrorFormat(
            0, "Invalid serialized file version. File: \"%s\". Expected version: %s. Actual version: %s.",
            m_Reader->GetName(), kEngineVersion, engineVersion.c_str());
        return false;
    }
    if (!ReadExternalRows(cursor, version))
        return false;
    return version < 5 || cursor.ReadString(nullptr);
}

bool SerializedAssetFile::ReadObjectRows(MetadataCursor& cursor, uint32_t dataOffset, uint64_t dataEnd,
                                         bool widePathIDs) {
    int32_t count = 0;
    if (!cursor.ReadInt32(count))
        return false;
    // A negative count lists no rows.
    if (count <= 0)
        return true;
    if (!cursor.CanHold(count, kObjectRowSize + (widePathIDs ? 4 : 0)) || !m_Objects.reserve(size_t(count)))
        return false;
    for (int32_t row = 0; row < count; ++row) {
        ObjectEntry entry;
        uint64_t widePathID = 0;
        uint32_t pathID = 0;
        int32_t byteStart = 0;
        uint16_t classID = 0;
        uint16_t isDestroyed = 0;
        // Only the low 32 bits of a wide path id are used; swapping the whole word finds them.
        const bool pathRead = widePathIDs ? cursor.Read(widePathID) : cursor.Read(pathID);
        if (!pathRead || !cursor.ReadInt32(byteStart) || !cursor.ReadInt32(entry.byteSize) ||
            !cursor.ReadInt32(entry.typeID) || !cursor.Read(classID) || !cursor.Read(isDestroyed))
            return false;
        entry.pathID = static_cast<int32_t>(widePathIDs ? static_cast<uint32_t>(widePathID) : pathID);
        entry.byteStart = int64_t(byteStart) + dataOffset;
        if (byteStart < 0 || entry.byteSize < 0 ||
            uint64_t(entry.byteStart) + uint64_t(entry.byteSize) > dataEnd)
            return false;
        // Lookups are binary searches: rows out of order would hide objects.
        if (!m_Objects.empty() && entry.pathID <= m_Objects.back().pathID)
            return false;
        entry.typeID = MapDeprecatedClassID(entry.typeID);
        entry.classID = static_cast<int16_t>(MapDeprecatedClassID(classID));
        entry.isDestroyed = static_cast<int16_t>(isDestroyed);
        m_Objects.push_back(entry);
    }
    return true;
}

bool SerializedAssetFile::IsVersionAccepted(const EngineString& engineVersion, int32_t typeTreeFlag) const {
    if (typeTreeFlag != 0 || m_Objects.empty() || (m_LoadOptions & kTransferHideAndSkipVersionCheck) != 0)
        return true;
    const size_t lineFeed = engineVersion.find('\n');
    if (lineFeed != EngineString::npos)
        return engineVersion.compare(lineFeed + 1, EngineString::npos, "1") == 0;
    return engineVersion == kEngineVersion;
}

bool SerializedAssetFile::ReadExternalRows(MetadataCursor& cursor, uint32_t version) {
    int32_t count = 0;
    if (!cursor.ReadInt32(count) || !cursor.CanHold(count, GetMinimumExternalRowSize(version)))
        return false;
    for (int32_t row = 0; row < count; ++row) {
        ExternalReference* reference = AppendExternalRef();
        if (reference == nullptr)
            return false;
        if (version >= 6 && !cursor.ReadString(nullptr))
            return false;
        if (version >= 5) {
            for (uint32_t& word : reference->identifier) {
                if (!cursor.Read(word))
                    return false;
            }
            if (!cursor.ReadInt32(reference->type))
                return false;
        }
        if (!cursor.ReadString(&reference->pathName))
            return false;
    }
    return true;
}

void SerializedAssetFile::ReadObject(int32_t pathID, int32_t instanceID, ObjectCreationMode mode,
                                     bool isPersistent, bool& dataReadFlag, Object*& object) {
    const ObjectEntry* entry = FindEntry(pathID);
    if (entry == nullptr || entry->isDestroyed != 0)
        return;
    if (object == nullptr)
        object = ProduceObject(pathID, instanceID, mode);
    if (object == nullptr)
        return;
    object->SetIsPersistent(isPersistent);
    if (!m_Swapped) {
        ReadObjectData(*entry, mode, *object);
        dataReadFlag = false;
    }
    if ((m_LoadOptions & kTransferHideAndSkipVersionCheck) != 0)
        object->SetHideFlags(kAllHideFlags);
}

Object* SerializedAssetFile::ProduceObject(int32_t pathID, int32_t instanceID, ObjectCreationMode mode) {
    const ObjectEntry* entry = FindEntry(pathID);
    if (entry == nullptr || entry->isDestroyed != 0)
        return nullptr;
    Object* object = Object::Produce(entry->classID, instanceID, kMemBaseObject, mode);
    if (object == nullptr)
        ReportError(0, ("Could not produce class with ID " + std::to_string(entry->classID)).c_str());
    return object;
}

void SerializedAssetFile::ReadObjectData(const ObjectEntry& entry, ObjectCreationMode mode, Object& object) {
    uint32_t flags = m_LoadOptions | kTransferFileReferences;
    if (mode == kCreateObjectFromNonMainThread)
        flags |= kTransferThreadedLoad;
    BinaryTransferReader transfer(flags);
    CachedReader& cache = transfer.GetCachedReader();
    const size_t windowStart = size_t(m_StartOffset) + size_t(entry.byteStart);
    cache.Begin(*m_Reader, windowStart, size_t(entry.byteSize));
    cache.SetResourceImages(m_ResourceImages);
    object.TransferRead(transfer);
    const int64_t consumed = int64_t(cache.End() - windowStart);
    if (consumed == entry.byteSize)
        return;
    if (entry.classID == Object::kScriptBehaviourClassID) {
        ReportErrorFormat(
            0,
            "A script behaviour has a different serialization layout when loading. (Read %d bytes "
            "but expected %d bytes)\nDid you #ifdef ORVEX_EDITOR a section of your serialized "
            "properties in any of your scripts?",
            int32_t(consumed), entry.byteSize);
    } else {
        ReportErrorFormat(
            0, "Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d bytes)",
            Object::ClassIDToString(entry.classID), int32_t(consumed), entry.byteSize);
    }
}

void SerializedAssetFile::GetAllObjectIDs(DynamicArray<int32_t>& pathIDs) const {
    pathIDs.reserve(pathIDs.size() + m_Objects.size());
    for (const ObjectEntry& entry : m_Objects) {
        const Object::RTTI* type = Object::ClassIDToRTTI(entry.classID);
        if (entry.isDestroyed == 0 && type != nullptr && type->factory != nullptr)
            pathIDs.push_back(entry.pathID);
    }
}

bool SerializedAssetFile::IsAvailable(int32_t pathID) const {
    const ObjectEntry* entry = FindEntry(pathID);
    return entry != nullptr && entry->isDestroyed == 0;
}

int16_t SerializedAssetFile::GetClassID(int32_t pathID) const {
    return FindEntry(pathID)->classID;
}

int32_t SerializedAssetFile::GetHighestID() const {
    return m_Objects.empty() ? 0 : m_Objects.back().pathID;
}

bool SerializedAssetFile::MarkDestroyed(int32_t pathID) {
    m_Modified = true;
    const size_t position = LowerBound(pathID);
    if (position < m_Objects.size() && m_Objects[position].pathID == pathID) {
        m_Objects[position].isDestroyed = 1;
        return true;
    }
    ObjectEntry entry;
    entry.pathID = pathID;
    entry.isDestroyed = 1;
    if (!m_Objects.push_back(entry))
        return false;
    ObjectEntry* slot = m_Objects.begin() + position;
    std::memmove(slot + 1, slot, (m_Objects.size() - 1 - position) * sizeof(ObjectEntry));
    *slot = entry;
    return false;
}

const ObjectEntry* SerializedAssetFile::FindEntry(int32_t pathID) const {
    const size_t position = LowerBound(pathID);
    if (position < m_Objects.size() && m_Objects[position].pathID == pathID)
        return &m_Objects[position];
    return nullptr;
}

size_t SerializedAssetFile::LowerBound(int32_t pathID) const {
    size_t low = 0;
    size_t high = m_Objects.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (m_Objects[middle].pathID < pathID)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void SerializedAssetFile::AddExternalRef(const ExternalReference& reference) {
    ExternalReference* copy = AppendExternalRef();
    if (copy != nullptr)
        *copy = reference;
}

const ExternalReference& SerializedAssetFile::GetExternalRef(size_t index) const {
    return m_ExternalChunks[index / kExternalChunkSize]->references[index % kExternalChunkSize];
}

ExternalReference* SerializedAssetFile::AppendExternalRef() {
    const size_t chunk = m_ExternalCount / kExternalChunkSize;
    if (chunk == m_ExternalChunks.size()) {
        ExternalChunk* created = ORVEX_NEW(ExternalChunk, kMemSerialization);
        if (created == nullptr)
            return nullptr;
        if (!m_ExternalChunks.push_back(created)) {
            ORVEX_DELETE(created, kMemSerialization);
            return nullptr;
        }
    }
    return &m_ExternalChunks[chunk]->references[m_ExternalCount++ % kExternalChunkSize];
}

void SerializedAssetFile::DestroyExternalRefs() {
    for (ExternalChunk* chunk : m_ExternalChunks)
        ORVEX_DELETE(chunk, kMemSerialization);
    m_ExternalChunks.clear();
    m_ExternalCount = 0;
}

} // namespace Orvex
