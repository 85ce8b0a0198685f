// Runtime/Animation/Fuzz/ObjectReadFuzz.h
#pragma once
// What the fuzz targets of the animation readers share: a quiet runtime with the animation
// classes, and one new object of a class read from the bytes with its own read entry.
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Orvex {

inline int DiscardFuzzConsoleText(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

inline void InitializeObjectReadFuzz() {
    RuntimeInitialize(false);
    SetLogConsoleHook(&DiscardFuzzConsoleText);
    EnsureAnimationTestClasses();
}

// Null when the bytes cannot be held.
inline ObjectHandle ReadObjectFromBytes(int32_t classID, const uint8_t* data, size_t size) {
    DynamicArray<uint8_t> bytes;
    if (!bytes.resize_uninitialized(size))
        return nullptr;
    if (size != 0)
        std::memcpy(bytes.data(), data, size);
    ObjectHandle object = NewObject(classID);
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader;
    reader.GetCachedReader().Begin(source, 0, size);
    object->TransferRead(reader);
    reader.GetCachedReader().End();
    return object;
}

} // namespace Orvex
