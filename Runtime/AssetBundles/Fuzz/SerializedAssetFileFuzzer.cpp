// Opens arbitrary bytes as a serialized file lying in memory blocks and loads every object it lists
// through the persistent manager, as a downloaded file would be: read as one batch, repaired, woken
// and destroyed again. It lives with the asset bundles so that the bundle class, whose records come
// from downloads, is among the classes it reads. Every outcome must be a refusal, a reported failure or a clean load, never a
// fault, a hang or an allocation the bytes cannot back.
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/Tests/EngineClassesForTests.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializedFileFixtures.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>

namespace {

constexpr size_t kBlockSize = 102400;
constexpr const char* kStreamName = "fuzz/input.assets";

// Reports are expected by the thousand; printing them would only slow the search.
int DiscardConsoleText(Orvex::ConsoleOutputKind, const char*, va_list) {
    return 0;
}

// A copy cut into the reader's blocks, each allocated on its own so that a read past a block is
// caught. Empty when an allocation failed.
class InputBlocks {
public:
    InputBlocks(const uint8_t* data, size_t size) {
        for (size_t start = 0; start < size; start += kBlockSize) {
            const size_t length = size - start < kBlockSize ? size - start : kBlockSize;
            uint8_t* block = static_cast<uint8_t*>(ORVEX_MALLOC(Orvex::kMemSerialization, length));
            if (block == nullptr || !m_Blocks.push_back(block)) {
                ORVEX_FREE(Orvex::kMemSerialization, block);
                Release();
                return;
            }
            std::memcpy(block, data + start, length);
        }
    }
    ~InputBlocks() { Release(); }

    uint8_t** Get() { return m_Blocks.data(); }
    bool IsComplete(size_t size) const { return m_Blocks.size() * kBlockSize >= size; }

private:
    void Release() {
        for (uint8_t* block : m_Blocks)
            ORVEX_FREE(Orvex::kMemSerialization, block);
        m_Blocks.clear();
    }

    Orvex::DynamicArray<uint8_t*> m_Blocks;
};

// Game objects first, with their components and children, then whatever else is left.
void DestroyLoadedObjects(Orvex::PersistentManager& manager) {
    using namespace Orvex;
    std::set<int32_t> instanceIDs;
    manager.GetLoadedInstanceIDsOfFile(kStreamName, instanceIDs);
    for (int32_t instanceID : instanceIDs) {
        Object* object = FindObjectInIDMapLocked(instanceID);
        if (object != nullptr && object->GetClassID() == GameObject::kClassID)
            DestroyObjectHighLevel(object, true);
    }
    for (int32_t instanceID : instanceIDs)
        DestroySingleObject(FindObjectInIDMapLocked(instanceID));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Orvex::RuntimeInitialize(false);
    Orvex::SetLogConsoleHook(&DiscardConsoleText);
    Orvex::RegisterAssetBundleClassUnlessRegistered();
    Orvex::EnsureEngineClassesRegistered();
    Orvex::EnsureStoredIntObjectRegistered();
    Orvex::SetPersistentManager(new Orvex::PathNamePersistentManager());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Orvex;
    PersistentManager& manager = GetPersistentManager();
    InputBlocks blocks(data, size);
    if (blocks.IsComplete(size) && manager.LoadFromMemory(kStreamName, blocks.Get(), 0, size)) {
        manager.LoadObjectsOfFile(kStreamName, nullptr, nullptr, PersistentManager::kAllObjectsOfFile, false,
                                  nullptr);
        manager.IntegrateAllLoadedObjects();
        DestroyLoadedObjects(manager);
        manager.UnloadStream(kStreamName);
        manager.ForgetInstanceIDsOfFile(kStreamName);
    }
    return 0;
}
