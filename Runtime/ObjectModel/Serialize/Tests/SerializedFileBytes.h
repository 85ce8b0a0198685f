// Runtime/ObjectModel/Serialize/Tests/SerializedFileBytes.h
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {

// One row of a hand-laid serialized file.
struct StoredObject {
    int32_t pathID;
    int32_t classID;
    std::string bytes;
    bool destroyed = false;
};

// A version-9, little-endian serialized file with these objects, in ascending path-ID order, and
// these external references, laid out byte by byte.
std::string BuildSerializedFile(const std::vector<StoredObject>& objects,
                                const std::vector<std::string>& externals);
// Stored 32-bit words, as an object's data.
std::string LittleEndianWords(std::initializer_list<int32_t> words);

} // namespace Orvex
