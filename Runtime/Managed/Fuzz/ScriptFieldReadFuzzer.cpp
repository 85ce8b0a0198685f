// Reads arbitrary bytes as the stored fields of a script class of most kinds, twice into one
// instance so that arrays of the stored length are reused; every outcome must be a clean read or a
// reported failure, never a fault or an allocation the bytes cannot back.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptFieldTransfer.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptFieldStandaloneImage.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The collector finds managed objects held in locals by scanning thread stacks; fake stacks would
// move those locals where it does not look.
extern "C" const char* __asan_default_options() {
    return "detect_stack_use_after_return=0";
}

namespace {

// Reports are expected by the thousand; printing them would only slow the search.
int DiscardConsoleText(Orvex::ConsoleOutputKind, const char*, va_list) {
    return 0;
}

void ReadInstance(const Orvex::DynamicArray<uint8_t>& bytes, size_t windowSize, uint32_t flags,
                  Orvex::ScriptingObject* instance) {
    using namespace Orvex;
    const StandaloneScriptClasses& classes = GetStandaloneScriptClasses();
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader(flags);
    reader.GetCachedReader().Begin(source, 0, windowSize);
    TransferScriptFields(reader, instance, classes.mixed, classes.mixedCache);
    reader.GetCachedReader().End();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Orvex::RuntimeInitialize(false);
    Orvex::SetLogConsoleHook(&DiscardConsoleText);
    Orvex::GetStandaloneScriptClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Orvex;
    DynamicArray<uint8_t> bytes;
    if (!bytes.resize_uninitialized(size))
        return 0;
    if (size != 0)
        std::memcpy(bytes.data(), data, size);
    // The first byte chooses the window, so that reads end before the source does as well, and
    // whether references are file-local pairs.
    const size_t windowSize = size == 0 ? 0 : size - data[0] % (size + 1) / 2;
    const uint32_t flags = size != 0 && (data[0] & 0x80) != 0 ? uint32_t{kTransferFileReferences} : 0u;
    ScriptingObject* instance = ScriptingObjectNew(GetStandaloneScriptClasses().mixed);
    ReadInstance(bytes, windowSize, flags, instance);
    ReadInstance(bytes, windowSize, flags, instance);
    return 0;
}
