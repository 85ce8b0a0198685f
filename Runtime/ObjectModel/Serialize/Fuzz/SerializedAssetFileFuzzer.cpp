// Opens arbitrary bytes as a serialized file lying in memory blocks and reads every object it lists;
// every outcome must be a refusal, a reported failure or a clean read, never a fault or an
// allocation the bytes cannot back.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"
#include "Runtime/ObjectModel/Serialize/Tests/EngineClassesForTests.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializedFileFixtures.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kBlockSize = 102400;

// Reports are expected by the thousand; printing them would only slow the search.
int DiscardConsoleText(Orvex::ConsoleOutputKind, const char*, va_list) {
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Orvex::RuntimeInitialize(false);
    Orvex::SetLogConsoleHook(&DiscardConsoleText);
    Orvex::EnsureEngineClassesRegistered();
    Orvex::EnsureStoredIntObjectRegistered();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Orvex;
    // A copy cut into the reader's blocks, each allocated on its own so that a read past a block
    // is caught.
    DynamicArray<uint8_t*> blocks;
    for (size_t start = 0; start < size; start += kBlockSize) {
        const size_t length = size - start < kBlockSize ? size - start : kBlockSize;
        uint8_t* block = static_cast<uint8_t*>(ORVEX_MALLOC(kMemSerialization, length));
        if (block == nullptr || !blocks.push_back(block)) {
            ORVEX_FREE(kMemSerialization, block);
            break;
        }
        std::memcpy(block, data + start, length);
    }
    if (blocks.size() * kBlockSize >= size) {
        SerializedAssetFile file;
        if (file.InitializeFromMemory(blocks.data(), size, 0, 0)) {
            DynamicArray<int32_t> pathIDs;
            file.GetAllObjectIDs(pathIDs);
            for (int32_t pathID : pathIDs) {
                Object* object = nullptr;
                bool dataReadFlag = true;
                file.ReadObject(pathID, 0, kCreateObjectDefault, true, dataReadFlag, object);
                DestroySingleObject(object);
            }
        }
    }
    for (uint8_t* block : blocks)
        ORVEX_FREE(kMemSerialization, block);
    return 0;
}
