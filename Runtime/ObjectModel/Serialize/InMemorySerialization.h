// Runtime/ObjectModel/Serialize/InMemorySerialization.h
// One object's serialized state moved through memory instead of a file: into and out of a byte
// array, from one object into another of its class, and the gathering of every object it reaches.
#pragma once
#include <cstddef>
#include <cstdint>
#include <set>

namespace Orvex {

class CacheReaderBase;
class CacheWriterBase;
class Object;
template <typename T>
class DynamicArray;

// The array is emptied first and afterwards holds exactly the bytes written; false, with an error,
// when the sink fails.
bool WriteObjectToVector(Object& object, DynamicArray<uint8_t>& bytes, uint32_t flags);
// Reading fewer bytes than the array holds is no error; reading past its end is (zeros were read).
bool ReadObjectFromVector(Object& object, const DynamicArray<uint8_t>& bytes, uint32_t flags);
// Objects of different classes, or per-instance layouts that differ, leave the destination untouched.
// The destination's after-load step runs with mode 4 once its fields are copied.
bool CopySerialized(Object& source, Object& destination);
// Adds the object's id and the ids of everything reachable through references marked to be
// followed; the set keeps growing across calls.
void CollectReferencedObjects(Object& object, std::set<int32_t>& instanceIDs);

// The write and read passes behind the helpers above, over any block sink or source, from position
// 0; written is the number of bytes written. For callers that keep their own blocks.
bool WriteObjectToCache(Object& object, CacheWriterBase& sink, uint32_t flags, size_t& written);
bool ReadObjectFromCache(Object& object, CacheReaderBase& source, size_t length, uint32_t flags);

} // namespace Orvex
