// Reads arbitrary bytes as a stored animation clip, with its curve lists, packed rotations, muscle
// clip and events; every outcome must be a clean read or a reported failure, never a fault or an
// allocation the bytes cannot back.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

int DiscardConsoleText(Orvex::ConsoleOutputKind, const char*, va_list) {
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Orvex::RuntimeInitialize(false);
    Orvex::SetLogConsoleHook(&DiscardConsoleText);
    Orvex::EnsureAnimationTestClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Orvex;
    DynamicArray<uint8_t> bytes;
    if (!bytes.resize_uninitialized(size))
        return 0;
    if (size != 0)
        std::memcpy(bytes.data(), data, size);
    ObjectHandle clip = NewObject(AnimationClip::kClassID);
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader;
    reader.GetCachedReader().Begin(source, 0, size);
    static_cast<AnimationClip&>(*clip).TransferRead(reader);
    reader.GetCachedReader().End();
    return 0;
}
