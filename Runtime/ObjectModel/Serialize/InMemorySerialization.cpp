/*
 * Moves an object's state through cached block writers and readers and judges each pass by the
 * cursor's position and failure results. The vector helpers wrap a byte array as sink or source
 * and delegate to the cache passes; CopySerialized chains both over one temporary array once the
 * layouts agree. Collecting references moves no bytes: it seeds an IDCollectorFunctor with the
 * object and lets it walk from there.
 */
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/CacheWriterBase.h"
#include "Runtime/ObjectModel/Serialize/IDCollectorFunctor.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

namespace {

// The user words that mark a write pass made in memory.
constexpr int32_t kInMemoryUserWord0 = -2;
constexpr int32_t kInMemoryUserWord1 = 0;
constexpr int32_t kAwakeFromCopy = 4;

// Equal class IDs settle the matter except for script components, whose fields can differ between
// instances. Their type trees are compared, generated with the same flag as the copy so that they
// describe the bytes it moves.
bool LayoutsMatch(Object& source, Object& destination) {
    if (source.GetClassIDFromFlags() != destination.GetClassIDFromFlags())
        return false;
    if (!source.IsScriptComponent())
        return true;
    TypeTree sourceTree;
    TypeTree destinationTree;
    GenerateTypeTree(source, sourceTree, kTransferInMemoryCopy);
    GenerateTypeTree(destination, destinationTree, kTransferInMemoryCopy);
    return TypeTreesMatch(sourceTree, destinationTree);
}

} // namespace

bool WriteObjectToCache(Object& object, CacheWriterBase& sink, uint32_t flags, size_t& written) {
    BinaryTransferWriter transfer(flags, kInMemoryUserWord0, kInMemoryUserWord1);
    CachedWriter& cursor = transfer.GetCachedWriter();
    const bool begun = cursor.Begin(sink);
    if (begun)
        object.TransferWrite(transfer);
    // Taken before End and set on failure too. The pass succeeds only if the sink then holds
    // exactly this many bytes: 24 written against a length of 20 is an error.
    written = cursor.GetPosition();
    const bool ended = cursor.End();
    if (begun && ended && written == sink.GetLength())
        return true;
    ReportError(0, "Error while writing serialized data.", object.GetInstanceID());
    return false;
}

bool ReadObjectFromCache(Object& object, CacheReaderBase& source, size_t length, uint32_t flags) {
    BinaryTransferReader transfer(flags);
    CachedReader& cursor = transfer.GetCachedReader();
    cursor.Begin(source, 0, length);
    object.TransferRead(transfer);
    const size_t end = cursor.End();
    // A read past the end stops the cursor there and yields zeros, so the failure flag tells it.
    if (end <= length && !transfer.HasFailed())
        return true;
    ReportError(0, "Error while reading serialized data.", object.GetInstanceID());
    return false;
}

bool WriteObjectToVector(Object& object, DynamicArray<uint8_t>& bytes, uint32_t flags) {
    bytes.clear();
    MemoryCacheWriter sink(bytes);
    size_t written = 0;
    return WriteObjectToCache(object, sink, flags, written);
}

bool ReadObjectFromVector(Object& object, const DynamicArray<uint8_t>& bytes, uint32_t flags) {
    MemoryCacheReader source(bytes);
    return ReadObjectFromCache(object, source, bytes.size(), flags);
}

bool CopySerialized(Object& source, Object& destination) {
    if (!LayoutsMatch(source, destination)) {
        ReportError(0, "Source and Destination Types do not match", source.GetInstanceID());
        return false;
    }
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    // A failed write skips the read, so the destination's fields stay as they were; a failed read
    // may already have changed some.
    const bool copied = WriteObjectToVector(source, bytes, kTransferInMemoryCopy) &&
                        ReadObjectFromVector(destination, bytes, kTransferInMemoryCopy);
    CheckAndAwakeLoadedObject(destination, kAwakeFromCopy);
    return copied;
}

void CollectReferencedObjects(Object& object, std::set<int32_t>& instanceIDs) {
    IDCollectorFunctor collector(instanceIDs);
    // The object enters as if it were a followed reference, so the collector's own tests apply: an
    // ID already in the set from an earlier call is not queued, and nothing is walked from it.
    collector.GenerateInstanceID(object.GetInstanceID(), kMetaCollectReferences);
    collector.WalkPending();
}

} // namespace Orvex
