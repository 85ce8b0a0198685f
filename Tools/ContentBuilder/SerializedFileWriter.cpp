// Tools/ContentBuilder/SerializedFileWriter.cpp
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include "Runtime/Core/Utilities/File.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Orvex {

namespace {

// The metadata ends, and every object starts, on these boundaries.
constexpr size_t kDataAlignment = 16;
constexpr size_t kObjectAlignment = 8;

// Whole division does the rounding, so any alignment but zero works: 131 to 16 gives 146 / 16 = 9,
// then 144. A value already on a boundary stays as it is.
size_t AlignUp(size_t value, size_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// Appends stored fields to a byte array; a failed allocation is remembered.
class ByteAppender {
public:
    explicit ByteAppender(DynamicArray<uint8_t>& bytes) : m_Bytes(bytes) {}

    void Append(const void* source, size_t length) {
        const size_t position = m_Bytes.size();
        const size_t needed = position + length;
        // The array grows to the size asked; doubled here, a file of many small fields is not
        // copied again at each.
        const size_t capacity = needed > m_Bytes.capacity() ? std::max(needed, 2 * m_Bytes.capacity()) : needed;
        // The flag is never cleared, so callers can append a whole region and ask HasFailed once
        // at the end.
        if (!m_Bytes.reserve(capacity) || !m_Bytes.resize_uninitialized(needed)) {
            m_Failed = true;
            return;
        }
        // An empty source may come with a null pointer, which memcpy does not accept even for
        // length 0.
        if (length != 0)
            std::memcpy(m_Bytes.data() + position, source, length);
    }
    // Stores the low bytes first whatever the host's own order. The width must not exceed 4, the
    // size of the buffer; with width 2, 177 is stored as B1 00.
    void AppendLittleEndian(uint32_t value, size_t width) {
        uint8_t bytes[4];
        for (size_t i = 0; i < width; ++i)
            bytes[i] = static_cast<uint8_t>(value >> (8 * i));
        Append(bytes, width);
    }
    // The file header's words go out high byte first, unlike the metadata: 111 becomes 00 00 00
    // 6F.
    void AppendBigEndian32(uint32_t value) {
        const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8),
                                  uint8_t(value)};
        Append(bytes, 4);
    }
    void AppendInt32(int32_t value) { AppendLittleEndian(static_cast<uint32_t>(value), 4); }
    // The terminating zero is stored too, since no length goes before the text.
    void AppendString(const char* text) { Append(text, std::strlen(text) + 1); }
    // One append can take no more than the 16 zeros of the table, so a count of 20 goes out as 16
    // and then 4.
    void AppendZeros(size_t count) {
        static const uint8_t zeros[kDataAlignment] = {};
        for (; count > 0; count -= std::min(count, kDataAlignment))
            Append(zeros, std::min(count, kDataAlignment));
    }
    bool HasFailed() const { return m_Failed; }

private:
    DynamicArray<uint8_t>& m_Bytes;
    bool m_Failed = false;
};

// Answers the write pass's reference conversions from the writer's tables while a file is written;
// it holds no path table and loads nothing.
template <class References>
class WriterReferenceScope final : public PersistentManager {
public:
    // The previous manager is remembered before this one takes its place, and the destructor puts
    // it back. The tables are held by reference and must outlive the scope.
    explicit WriterReferenceScope(const References& references)
        : PersistentManager(kDefaultReaderCacheBlocks), m_References(references),
          m_Previous(GetPersistentManagerPtr()) {
        SetPersistentManager(this);
    }
    ~WriterReferenceScope() override { SetPersistentManager(m_Previous); }

    int32_t InsertFileIdentifier(const ExternalReference&, bool) override { return -1; }
    int32_t InsertPathName(const std::string&, bool) override { return -1; }
    std::string GetPathName(int32_t) override { return std::string(); }
    ExternalReference GetFileIdentifier(int32_t) override { return ExternalReference(); }

    LocalFileReference InstanceIDToLocalReference(int32_t instanceID) override {
        // A null reference is a valid thing to store, so it is answered without being noted as
        // unresolved.
        if (instanceID == 0)
            return LocalFileReference();
        const auto found = m_References.find(instanceID);
        if (found != m_References.end())
            return LocalFileReference{found->second.fileID, found->second.pathID};
        // This call has no way to report failure, so it notes the first unknown id and answers a
        // null reference; WriteObjectData looks at the note after each object and gives up the
        // write.
        if (m_Unresolved == 0)
            m_Unresolved = instanceID;
        return LocalFileReference();
    }

    // The first instance id that the tables could not name since the last call, 0 when none.
    int32_t TakeUnresolved() {
        const int32_t unresolved = m_Unresolved;
        m_Unresolved = 0;
        return unresolved;
    }

private:
    const References& m_References;
    PersistentManager* m_Previous;
    int32_t m_Unresolved = 0;
};

} // namespace

// File id 0 means the file being written, so the count after the push is the new id. Nothing looks
// for duplicates: the same file added twice gets two ids.
int32_t SerializedFileWriter::AddExternalFile(const ExternalReference& file) {
    m_Externals.push_back(file);
    return static_cast<int32_t>(m_Externals.size());
}

bool SerializedFileWriter::AddExternalObject(int32_t instanceID, int32_t fileID, int32_t pathID) {
    // Valid ids run from 1 to the number of files added so far, so an external file has to be
    // added before the objects in it.
    if (fileID < 1 || static_cast<size_t>(fileID) > m_Externals.size()) {
        ReportErrorFormat(0, "Serialized file writer: no external file has file id %d", fileID);
        return false;
    }
    return AddReference(instanceID, StoredReference{fileID, pathID});
}

bool SerializedFileWriter::AddObject(Object& object, int32_t pathID) {
    // Tested before AddReference, so that a taken path id leaves no entry for the object in the
    // reference table.
    if (m_ObjectsByPathID.count(pathID) != 0) {
        ReportErrorFormat(0, "Serialized file writer: path id %d is taken", pathID);
        return false;
    }
    // The reference can still be refused, for a zero id or a known instance id, so the object is
    // listed for writing only after it is accepted.
    if (!AddReference(object.GetInstanceID(), StoredReference{0, pathID}))
        return false;
    m_ObjectsByPathID[pathID] = &object;
    return true;
}

bool SerializedFileWriter::AddReference(int32_t instanceID, const StoredReference& reference) {
    // Path id 0 is the null reference, so nothing can be stored under it.
    if (reference.pathID == 0 || instanceID == 0) {
        ReportError(0, "Serialized file writer: path id and instance id 0 name no object");
        return false;
    }
    // The entry already there wins: an instance id keeps its first place, be it in this file or an
    // external one.
    if (!m_References.emplace(instanceID, reference).second) {
        ReportErrorFormat(0, "Serialized file writer: instance id %d is already in the file's tables",
                          instanceID);
        return false;
    }
    return true;
}

// Writes the objects back to back and notes where each one fell, for WriteMetadata to store. The
// scope must stay alive through every TransferWrite, because it is what turns instance ids into
// file and path ids. The map yields the objects by ascending path id, whatever order they were
// added in.
bool SerializedFileWriter::WriteObjectData(DynamicArray<uint8_t>& data, std::vector<ObjectRow>& rows) const {
    WriterReferenceScope scope(m_References);
    MemoryCacheWriter sink(data);
    BinaryTransferWriter transfer(kTransferFileReferences);
    CachedWriter& cache = transfer.GetCachedWriter();
    if (!cache.Begin(sink))
        return false;
    for (const auto& [pathID, object] : m_ObjectsByPathID) {
        // Padding comes before an object and so counts towards no row's size. After a first object
        // of 20 bytes, four zeros follow and the second starts at 24.
        while (cache.GetPosition() % kObjectAlignment != 0)
            cache.WriteValue(uint8_t(0));
        const size_t start = cache.GetPosition();
        object->TransferWrite(transfer);
        const size_t size = cache.GetPosition() - start;
        // Asked once per object, so the message can name the object that holds the reference.
        if (const int32_t unresolved = scope.TakeUnresolved(); unresolved != 0) {
            ReportErrorFormat(0,
                              "Serialized file writer: the object at path id %d refers to instance id %d, "
                              "which the file cannot name",
                              pathID, unresolved);
            cache.End();
            return false;
        }
        rows.push_back(ObjectRow{pathID, object->GetClassID(), uint32_t(start), uint32_t(size)});
    }
    return cache.End() && !cache.HasFailed();
}

// Needs the rows that WriteObjectData filled. Their starts are relative to the data region, so
// they do not depend on how long the metadata itself turns out.
bool SerializedFileWriter::WriteMetadata(const std::vector<ObjectRow>& rows,
                                         DynamicArray<uint8_t>& metadata) const {
    ByteAppender out(metadata);
    out.AppendString(SerializedAssetFile::kEngineVersion);
    out.AppendInt32(SerializedAssetFile::kBuildTarget);
    // No type trees, and path ids of 32 bits.
    out.AppendInt32(0);
    out.AppendInt32(0);
    out.AppendInt32(int32_t(rows.size()));
    for (const ObjectRow& row : rows) {
        out.AppendInt32(row.pathID);
        out.AppendLittleEndian(row.byteStart, 4);
        out.AppendLittleEndian(row.byteSize, 4);
        out.AppendInt32(row.classID);
        // The class id is stored a second time in two bytes; with the two zero bytes after it, a
        // row takes 20 bytes.
        out.AppendLittleEndian(uint32_t(row.classID), 2);
        out.AppendLittleEndian(0, 2);
    }
    out.AppendInt32(int32_t(m_Externals.size()));
    for (const ExternalReference& external : m_Externals) {
        out.AppendString("");
        for (uint32_t word : external.identifier)
            out.AppendLittleEndian(word, 4);
        out.AppendInt32(external.type);
        out.AppendString(external.pathName.c_str());
    }
    out.AppendString("");
    return !out.HasFailed();
}

// Both regions are built in arrays of their own first, because the header that precedes them holds
// their sizes.
bool SerializedFileWriter::WriteToMemory(DynamicArray<uint8_t>& bytes) const {
    DynamicArray<uint8_t> data(kMemSerialization);
    DynamicArray<uint8_t> metadata(kMemSerialization);
    std::vector<ObjectRow> rows;
    if (!WriteObjectData(data, rows) || !WriteMetadata(rows, metadata))
        return false;
    // With 111 bytes of metadata, the 20 of the header make 131, so the data starts at 144; 44
    // bytes of data then give a file of 188.
    const size_t dataOffset = AlignUp(SerializedAssetFile::kHeaderSize + metadata.size(), kDataAlignment);
    const size_t fileSize = dataOffset + data.size();
    // Stored offsets and sizes are signed 32-bit.
    if (fileSize > size_t(std::numeric_limits<int32_t>::max())) {
        ReportError(0, "Serialized file writer: the file would be larger than 2 GB");
        return false;
    }
    // The caller's old content is dropped only here, so a failure before this point leaves the
    // array as it was.
    bytes.resize_uninitialized(0);
    ByteAppender out(bytes);
    out.AppendBigEndian32(uint32_t(metadata.size()));
    out.AppendBigEndian32(uint32_t(fileSize));
    out.AppendBigEndian32(SerializedAssetFile::kCurrentVersion);
    out.AppendBigEndian32(uint32_t(dataOffset));
    // Little-endian, then three reserved bytes.
    out.AppendZeros(4);
    out.Append(metadata.data(), metadata.size());
    // Fills the gap up to the data offset, 144 - 20 - 111 = 13 zeros in the example above. The
    // header fields written so far must add up to kHeaderSize, or the data would miss its stored
    // offset.
    out.AppendZeros(dataOffset - SerializedAssetFile::kHeaderSize - metadata.size());
    out.Append(data.data(), data.size());
    return !out.HasFailed();
}

bool SerializedFileWriter::WriteToFile(const std::string& path) const {
    DynamicArray<uint8_t> bytes(kMemSerialization);
    // The whole image is made before the file is opened, so a refused reference leaves the disk
    // untouched.
    if (!WriteToMemory(bytes))
        return false;
    File file;
    if (!file.Open(path, kFileWrite, 0))
        return false;
    const bool written = file.Write(bytes.data(), bytes.size());
    // Close stands first so that it runs after a failed write too; a failure of either one fails
    // the call.
    return file.Close() && written;
}

} // namespace Orvex
