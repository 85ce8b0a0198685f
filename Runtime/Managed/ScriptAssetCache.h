// Runtime/Managed/ScriptAssetCache.h
// The shared native record of one script class: whether it can be a script, and the method table
// that script components index on every call, built and checked once per class.
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/STLAllocator.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace Orvex {

class Object;
class SerializationCommandCache;
struct ScriptingClass;
struct ScriptingMethod;

// The fixed slots of the method table; engine message i follows in slot kFixedMethodSlotCount + i.
// Start and Main have two slots each: a coroutine lands only in the second.
enum ScriptMethodSlot : int32_t {
    kUpdateSlot = 0,
    kLateUpdateSlot = 1,
    kFixedUpdateSlot = 2,
    kAwakeSlot = 3,
    kStartSlot = 4,
    kMainSlot = 5,
    kRenderObjectSlot = 6,
    kEnableSlot = 7,
    kDisableSlot = 8,
    kDisableInternalSlot = 9,
    kCoroutineStartSlot = 10,
    kCoroutineMainSlot = 11,
    kRenderImageSlot = 12,
    kDrawGizmosSlot = 13,
    kGUISlot = 14,
    kValidateSlot = 15,
    kSerializeNetworkViewSlot = 16,
    kNetworkInstantiateSlot = 17,
    kDestroySlot = 18,
    kAudioFilterReadSlot = 19,
    kDidApplyAnimationPropertiesSlot = 20,
    kFixedMethodSlotCount = 21,
};

// A script type: valid ones are 0 and 1, negative ones are load errors.
enum ScriptType : int32_t {
    kScriptTypeBehaviour = 0,
    kScriptTypeScriptableObject = 1,
    kScriptTypeNotBuilt = -1,
    kScriptTypeNotDerived = -2,
    kScriptTypeAbstract = -4,
    kScriptTypeGeneric = -6,
    kScriptTypeClassMissing = -7,
};

struct ScriptAssetCache {
    struct NameLess {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    using MethodMap =
        std::map<const char*, ScriptingMethod*, NameLess,
                 STLAllocator<std::pair<const char* const, ScriptingMethod*>, kMemScriptManager>>;

    // One per holder, plus one while the registry holds the cache.
    std::atomic<int32_t> refCount{1};
    ScriptingClass* klass = nullptr;
    DynamicArray<ScriptingMethod*> methods{kMemDynamicArray};
    // Every instance method of the class and its bases, the most derived one per name; the keys
    // are copies the cache owns.
    MethodMap methodsByName;
    int32_t scriptType = kScriptTypeNotBuilt;
    // Whether the class's messages run while the world is not playing: always for a script object,
    // for a behaviour only when it or a base executes in edit mode.
    bool runInEditMode = false;
    uint32_t keyHash = 0;
    // Installed by the field serialization on first use, by one compare-and-swap.
    std::atomic<SerializationCommandCache*> serializationCommands{nullptr};

    // Null for a slot outside the table.
    ScriptingMethod* GetMethod(size_t slot) const { return slot < methods.size() ? methods[slot] : nullptr; }
};

// The shared cache of the class (none gives the missing-class cache), with a reference taken for
// the caller. The owner is the object script errors are reported against; it may be null.
ScriptAssetCache* CreateScriptAssetCache(ScriptingClass* klass, bool isEditorScript, Object* owner);
// Another holder of a cache the caller already holds.
void AddRef(ScriptAssetCache* cache);
// Null does nothing; the last holder's release destroys the cache.
void Release(ScriptAssetCache* cache);
int32_t GetRefCount(const ScriptAssetCache* cache);

// "image name:namespace:class name", or "ClassNotFound" without a class.
std::string GetScriptClassKey(ScriptingClass* klass);
uint32_t ComputeScriptClassKeyHash(const std::string& key);

bool IsValidScriptType(int32_t scriptType);
// The message for a load error code, with the full class name ("Unknown" when empty); empty for
// other codes.
std::string GetScriptLoadErrorMessage(int32_t scriptType, const char* fullClassName);
// Whether the method takes exactly the expected parameters, each of an expected class or a base
// of it; a mismatch is reported as a script error.
bool CheckMethodSignature(ScriptingMethod* method, ScriptingClass* klass,
                          ScriptingClass* const* expectedClasses, int32_t expectedCount, Object* owner);

// Frees a class's serialization commands with its cache; installed by the field serialization.
using SerializationCommandsDeleter = void (*)(SerializationCommandCache* commands);
void SetSerializationCommandsDeleter(SerializationCommandsDeleter deleter);

} // namespace Orvex
