// Tools/ContentBuilder/SerializedFileWriter.h
#pragma once
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orvex {

// Writes serialized asset files in the current layout (version 9, little-endian) for the content
// builder. Object references are stored as (file id, path id) pairs found in the writer's own
// tables: the objects it writes (file id 0) and the objects it is told live in its external files.
// While a file is written the writer's tables stand in as the process's persistent manager, so it
// belongs to a program that loads nothing while it writes.
class SerializedFileWriter {
public:
    // The file id that references into the file take: 1 for the first file added.
    int32_t AddExternalFile(const ExternalReference& file);
    // False, reported, for a file id not handed out, a null path id or an instance id already known.
    bool AddExternalObject(int32_t instanceID, int32_t fileID, int32_t pathID);
    // The object is not owned and must live until the file is written. False, reported, for a null
    // path id, one already taken or an instance id already known.
    bool AddObject(Object& object, int32_t pathID);

    // False, reported, when an object refers to an instance the tables do not hold.
    bool WriteToMemory(DynamicArray<uint8_t>& bytes) const;
    bool WriteToFile(const std::string& path) const;

private:
    // Where an object's bytes lie in the data region, relative to the data offset.
    struct ObjectRow {
        int32_t pathID;
        int32_t classID;
        uint32_t byteStart;
        uint32_t byteSize;
    };

    // A (file id, path id) pair as the file stores it.
    struct StoredReference {
        int32_t fileID;
        int32_t pathID;
    };

    bool AddReference(int32_t instanceID, const StoredReference& reference);
    bool WriteObjectData(DynamicArray<uint8_t>& data, std::vector<ObjectRow>& rows) const;
    bool WriteMetadata(const std::vector<ObjectRow>& rows, DynamicArray<uint8_t>& metadata) const;

    std::map<int32_t, Object*> m_ObjectsByPathID;
    std::vector<ExternalReference> m_Externals;
    std::map<int32_t, StoredReference> m_References;
};

} // namespace Orvex
