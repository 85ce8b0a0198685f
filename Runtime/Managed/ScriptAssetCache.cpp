#include "Runtime/Managed/ScriptAssetCache.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Hashing.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAssetCacheRegistry.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/Object.h"

#include <algorithm>
#include <vector>

namespace Orvex {
namespace {

constexpr uint32_t kClassKeySeed = 0xd00dd00d;
constexpr uint32_t kScriptErrorMode = kLogScriptCompileError | kLogMessage;

std::atomic<SerializationCommandsDeleter> g_SerializationCommandsDeleter{nullptr};

// A build without a scripting manager compares with no class and so classifies nothing as a script.
const ScriptingCommonClasses& GetBuildClasses() {
    static const ScriptingCommonClasses kNone{};
    const ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->GetCommonClasses() : kNone;
}

// Script errors name the owner and carry the scripting manager's instance ID.
void ReportScriptError(const std::string& text, Object* owner) {
    const Object* manager = GetManagerPtrFromContext(kScriptingManagerSlot);
    ReportLogMessage(text.c_str(), 0, "", 0, kScriptErrorMode, owner != nullptr ? owner->GetInstanceID() : 0,
                     manager != nullptr ? manager->GetInstanceID() : 0);
}

ScriptingClass* ParamClass(ScriptingMethod* method, int32_t index) {
    ScriptingType* type = ScriptingMethodGetParamType(method, index);
    return type != nullptr ? ScriptingClassFromType(type) : nullptr;
}

bool ReturnsClass(ScriptingMethod* method, ScriptingClass* klass) {
    ScriptingType* type = ScriptingMethodGetReturnType(method);
    return klass != nullptr && type != nullptr && ScriptingClassFromType(type) == klass;
}

bool IsEngineNamespace(ScriptingClass* klass) {
    const char* nameSpace = ScriptingClassGetNamespace(klass);
    return nameSpace != nullptr && std::strcmp(nameSpace, kEngineNamespace) == 0;
}

// The engine class a managed class stands for: the first of it and its bases that is an engine
// class of the same name; -1 when none is.
int32_t EngineClassIDOf(ScriptingClass* klass) {
    for (; klass != nullptr; klass = ScriptingClassGetParent(klass)) {
        if (!IsEngineNamespace(klass))
            continue;
        const int32_t classID = Object::StringToClassID(ScriptingClassGetName(klass));
        if (classID >= 0)
            return classID;
    }
    return -1;
}

int32_t ClassifyScriptClass(ScriptingClass* klass, const ScriptingCommonClasses& common) {
    if (klass == nullptr)
        return kScriptTypeClassMissing;
    if (ScriptingClassIsAbstract(klass) || ScriptingClassIsInterface(klass))
        return kScriptTypeAbstract;
    if (ScriptingClassIsGeneric(klass))
        return kScriptTypeGeneric;
    if (common.scriptBehaviour != nullptr && ScriptingClassIsSubclassOf(klass, common.scriptBehaviour))
        return kScriptTypeBehaviour;
    if (common.scriptableObject != nullptr && ScriptingClassIsSubclassOf(klass, common.scriptableObject))
        return kScriptTypeScriptableObject;
    return kScriptTypeNotDerived;
}

char* CopyName(const char* name) {
    const size_t size = std::strlen(name) + 1;
    auto* copy = static_cast<char*>(ORVEX_MALLOC(kMemScriptManager, size));
    if (copy != nullptr)
        std::memcpy(copy, name, size);
    return copy;
}

// The most derived instance method per name wins, whatever its parameters.
void CollectMethods(ScriptAssetCache& cache) {
    std::vector<ScriptingMethod*> methods;
    for (ScriptingClass* klass = cache.klass; klass != nullptr; klass = ScriptingClassGetParent(klass)) {
        methods.clear();
        ScriptingClassGetMethods(klass, methods);
        for (ScriptingMethod* method : methods) {
            const char* name = ScriptingMethodGetName(method);
            if (!ScriptingMethodIsInstance(method) || cache.methodsByName.count(name) != 0)
                continue;
            if (char* copy = CopyName(name))
                cache.methodsByName.emplace(copy, method);
        }
    }
}

ScriptingMethod* FindByName(const ScriptAssetCache& cache, const char* name) {
    const auto it = cache.methodsByName.find(name);
    return it != cache.methodsByName.end() ? it->second : nullptr;
}

enum class FixedSlotRule { NoParameters, CoroutineDropped, CoroutineAllowed, Signature };

struct FixedSlot {
    const char* name;
    FixedSlotRule rule;
};

constexpr FixedSlot kFixedSlots[kFixedMethodSlotCount] = {
    {"Update", FixedSlotRule::NoParameters},
    {"LateUpdate", FixedSlotRule::NoParameters},
    {"FixedUpdate", FixedSlotRule::NoParameters},
    {"Awake", FixedSlotRule::NoParameters},
    {"Start", FixedSlotRule::CoroutineDropped},
    {"Main", FixedSlotRule::CoroutineDropped},
    {"OnRenderObject", FixedSlotRule::NoParameters},
    {"OnEnable", FixedSlotRule::NoParameters},
    {"OnDisable", FixedSlotRule::NoParameters},
    {"OnDisableINTERNAL", FixedSlotRule::NoParameters},
    {"Start", FixedSlotRule::CoroutineAllowed},
    {"Main", FixedSlotRule::CoroutineAllowed},
    {"OnRenderImage", FixedSlotRule::Signature},
    {"OnDrawGizmos", FixedSlotRule::NoParameters},
    {"OnGUI", FixedSlotRule::NoParameters},
    {"OnValidate", FixedSlotRule::NoParameters},
    {"OnSerializeNetworkView", FixedSlotRule::Signature},
    {"OnNetworkInstantiate", FixedSlotRule::Signature},
    {"OnDestroy", FixedSlotRule::NoParameters},
    {"OnAudioFilterRead", FixedSlotRule::Signature},
    {"OnDidApplyAnimationProperties", FixedSlotRule::NoParameters},
};

// A class missing from this build means the message cannot exist here: the slot stays empty.
bool CheckSlotSignature(int32_t slot, ScriptingMethod* method, const ScriptAssetCache& cache,
                        const ScriptingCommonClasses& common, Object* owner) {
    ScriptingClass* expected[2] = {};
    int32_t count = 0;
    switch (slot) {
    case kRenderImageSlot:
        expected[0] = expected[1] = common.renderTexture;
        count = 2;
        break;
    case kSerializeNetworkViewSlot:
        expected[0] = common.bitStream;
        expected[1] = common.networkMessageInfo;
        count = ScriptingMethodGetParamCount(method) == 1 ? 1 : 2;
        break;
    case kNetworkInstantiateSlot:
        expected[0] = common.networkMessageInfo;
        count = 1;
        break;
    default:
        expected[0] = common.singleArray;
        expected[1] = common.int32;
        count = 2;
        break;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (expected[i] == nullptr)
            return false;
    }
    return CheckMethodSignature(method, cache.klass, expected, count, owner);
}

bool AcceptFixedSlot(int32_t slot, ScriptingMethod* method, const ScriptAssetCache& cache,
                     const ScriptingCommonClasses& common, Object* owner) {
    const FixedSlot& fixed = kFixedSlots[slot];
    if (fixed.rule == FixedSlotRule::Signature)
        return CheckSlotSignature(slot, method, cache, common, owner);
    const char* className = ScriptingClassGetName(cache.klass);
    if (ScriptingMethodGetParamCount(method) != 0) {
        ReportScriptError(Format("Script error (%s): %s() can not take parameters.", className, fixed.name),
                          owner);
        return false;
    }
    if (!ReturnsClass(method, common.iEnumerator))
        return true;
    if (fixed.rule == FixedSlotRule::CoroutineAllowed)
        return true;
    if (fixed.rule == FixedSlotRule::NoParameters)
        ReportScriptError(Format("Script error (%s): %s() can not be a coroutine.", className, fixed.name),
                          owner);
    return false;
}

const char* ExpectedMessageParameterName(const MessageRecord& record) {
    if (record.GetParameterTypeName() != nullptr)
        return record.GetParameterTypeName();
    switch (record.GetParameterClass()) {
    case kMessageParameterCollision2D:
        return "Collision2D";
    case kMessageParameterCollision:
        return "Collision";
    default:
        break;
    }
    const int32_t kind = record.GetParameterClass();
    return kind > 0 && kind < Object::kClassCount ? Object::ClassIDToString(kind) : "";
}

bool MessageParameterFits(const MessageRecord& record, ScriptingClass* parameter,
                          const ScriptingCommonClasses& common) {
    const int32_t kind = record.GetParameterClass();
    if (record.GetParameterTypeName() != nullptr &&
        ScriptingGetEngineClass(record.GetParameterTypeName(), true) == parameter)
        return true;
    if (parameter == common.systemObject)
        return true;
    if (kind == kMessageParameterCollision2D && parameter == common.collision2D)
        return true;
    if (kind == kMessageParameterCollision && parameter == common.collision)
        return true;
    if (kind > 0 && kind < Object::kClassCount && Object::IsDerivedFrom(EngineClassIDOf(parameter), kind))
        return true;
    if (kind == kMessageParameterScriptObject)
        return true;
    return (parameter == common.boolean && kind == kMessageParameterBool) ||
           (parameter == common.int32 && kind == kMessageParameterInt) ||
           (parameter == common.single && kind == kMessageParameterFloat);
}

bool AcceptMessageMethod(const MessageRecord& record, ScriptingMethod* method,
                         const ScriptingCommonClasses& common, Object* owner) {
    const int32_t count = ScriptingMethodGetParamCount(method);
    if (count == 0)
        return true;
    const std::string prefix = Format("Script error: %s\n", record.GetName());
    const char* suffix = "The message will be ignored.";
    if (count > 1) {
        ReportScriptError(prefix + "The message must have 0 or 1 parameters.\n" + suffix, owner);
        return false;
    }
    if (record.GetParameterClass() == kMessageParameterNone) {
        ReportScriptError(prefix + "The message may not have any parameters.\n" + suffix, owner);
        return false;
    }
    ScriptingClass* parameter = ParamClass(method, 0);
    if (parameter != nullptr && MessageParameterFits(record, parameter, common))
        return true;
    ReportScriptError(prefix + "This message parameter has to be of type: " +
                          ExpectedMessageParameterName(record) + "\n" + suffix,
                      owner);
    return false;
}

void FillMethodSlots(ScriptAssetCache& cache, const ScriptingCommonClasses& common, Object* owner) {
    const MessageHandlerTable* table = GetMessageHandlerTable();
    const int32_t messageCount = table != nullptr ? table->GetMessageCount() : 0;
    if (!cache.methods.resize_uninitialized(kFixedMethodSlotCount + static_cast<size_t>(messageCount)))
        return;
    std::fill(cache.methods.begin(), cache.methods.end(), nullptr);
    for (int32_t slot = 0; slot < kFixedMethodSlotCount; ++slot) {
        ScriptingMethod* method = FindByName(cache, kFixedSlots[slot].name);
        if (method != nullptr && AcceptFixedSlot(slot, method, cache, common, owner))
            cache.methods[slot] = method;
    }
    for (int32_t message = 0; message < messageCount; ++message) {
        const MessageRecord* record = table->GetMessageRecord(message);
        if (record == nullptr || !record->HasOption(kMessageSendToScripts))
            continue;
        ScriptingMethod* method = FindByName(cache, record->GetName());
        if (method != nullptr && AcceptMessageMethod(*record, method, common, owner))
            cache.methods[kFixedMethodSlotCount + message] = method;
    }
}

// AttributeHelperEngine's answer for the class and its bases; false without the helper.
bool ExecutesInEditMode(ScriptingClass* klass, const ScriptingCommonClasses& common) {
    if (common.checkIsEditorScript == nullptr)
        return false;
    ScriptingInvocation invocation(common.checkIsEditorScript);
    invocation.Arguments().AddObject(ScriptingClassGetSystemType(klass));
    return invocation.InvokeReturningBool();
}

void BuildScriptAssetCache(ScriptAssetCache& cache, Object* owner) {
    const ScriptingCommonClasses& common = GetBuildClasses();
    cache.scriptType = ClassifyScriptClass(cache.klass, common);
    if (cache.scriptType < 0)
        return;
    cache.runInEditMode =
        cache.scriptType == kScriptTypeScriptableObject || ExecutesInEditMode(cache.klass, common);
    CollectMethods(cache);
    FillMethodSlots(cache, common, owner);
}

void DestroyScriptAssetCache(ScriptAssetCache* cache) {
    for (const auto& entry : cache->methodsByName)
        ORVEX_FREE(kMemScriptManager, const_cast<char*>(entry.first));
    cache->methodsByName.clear();
    cache->methods.clear();
    SerializationCommandCache* commands = cache->serializationCommands.exchange(nullptr);
    const SerializationCommandsDeleter deleter = g_SerializationCommandsDeleter.load();
    if (commands != nullptr && deleter != nullptr)
        deleter(commands);
    ORVEX_DELETE(cache, kMemScriptManager);
}

} // namespace

std::string GetScriptClassKey(ScriptingClass* klass) {
    if (klass == nullptr)
        return "ClassNotFound";
    std::string key = ScriptingClassGetAssemblyName(klass);
    key += ':';
    key += ScriptingClassGetNamespace(klass);
    key += ':';
    key += ScriptingClassGetName(klass);
    return key;
}

uint32_t ComputeScriptClassKeyHash(const std::string& key) {
    return ComputeMurmurHash2(key.data(), key.size(), kClassKeySeed);
}

ScriptAssetCache* CreateScriptAssetCache(ScriptingClass* klass, bool /*isEditorScript*/, Object* owner) {
    const uint32_t keyHash = ComputeScriptClassKeyHash(GetScriptClassKey(klass));
    ScriptAssetCacheRegistry& registry = GetScriptAssetCacheRegistry();
    if (ScriptAssetCache* shared = registry.FindScriptCache(keyHash, klass))
        return shared;
    ScriptAssetCache* cache = ORVEX_NEW(ScriptAssetCache, kMemScriptManager);
    if (cache == nullptr)
        return nullptr;
    cache->klass = klass;
    cache->keyHash = keyHash;
    BuildScriptAssetCache(*cache, owner);
    // Another thread may have entered the same class meanwhile; its cache is the shared one.
    ScriptAssetCache* shared = registry.RegisterScriptCache(cache);
    if (shared != cache)
        Release(cache);
    return shared;
}

void AddRef(ScriptAssetCache* cache) {
    cache->refCount.fetch_add(1, std::memory_order_relaxed);
}

void Release(ScriptAssetCache* cache) {
    if (cache == nullptr)
        return;
    // The cache may be gone once the count has dropped, so the hash is read first.
    const uint32_t keyHash = cache->keyHash;
    const int32_t remaining = cache->refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (remaining == 0)
        DestroyScriptAssetCache(cache);
    else if (remaining == 1)
        GetScriptAssetCacheRegistry().ReleaseScriptCache(keyHash);
}

int32_t GetRefCount(const ScriptAssetCache* cache) {
    return cache->refCount.load(std::memory_order_acquire);
}

bool IsValidScriptType(int32_t scriptType) {
    return scriptType == kScriptTypeBehaviour || scriptType == kScriptTypeScriptableObject;
}

std::string GetScriptLoadErrorMessage(int32_t scriptType, const char* fullClassName) {
    const char* name = fullClassName != nullptr && fullClassName[0] != '\0' ? fullClassName : "Unknown";
    switch (scriptType) {
    case kScriptTypeNotDerived:
        return Format("The class named '%s' is not derived from ScriptBehaviour or ScriptableObject!", name);
    case kScriptTypeAbstract:
        return Format("The class named '%s' is abstract. The script class can't be abstract!", name);
    case kScriptTypeGeneric:
        return Format("The class named '%s' is generic. Generic ScriptBehaviours are not supported!", name);
    case kScriptTypeClassMissing:
        return "The referenced script on this Behaviour is missing!";
    default:
        return std::string();
    }
}

bool CheckMethodSignature(ScriptingMethod* method, ScriptingClass* klass,
                          ScriptingClass* const* expectedClasses, int32_t expectedCount, Object* owner) {
    const char* className = ScriptingClassGetName(klass);
    const char* methodName = ScriptingMethodGetName(method);
    if (ScriptingMethodGetParamCount(method) != expectedCount) {
        const std::string head = Format("Script error (%s): %s.\n", className, methodName);
        ReportScriptError(Format("%sThe function must have exactly %i parameters.\n%s", head.c_str(),
                                 expectedCount, "The function will be ignored."),
                          owner);
        return false;
    }
    ScriptingClass* object = ScriptingClassFromName(ScriptingGetCorlib(), "System", "Object");
    for (int32_t i = 0; i < expectedCount; ++i) {
        ScriptingClass* parameter = ParamClass(method, i);
        if (parameter != nullptr &&
            (parameter == object || ScriptingClassIsSubclassOf(expectedClasses[i], parameter)))
            continue;
        std::string text = Format("Script error(%s): %s.\n", className, methodName);
        text += "The function parameters have to be of type: ";
        for (int32_t j = 0; j < expectedCount; ++j) {
            if (j != 0)
                text += " and ";
            text += ScriptingClassGetName(expectedClasses[j]);
        }
        text += ".\nThe function will be ignored.";
        ReportScriptError(text, owner);
        return false;
    }
    return true;
}

void SetSerializationCommandsDeleter(SerializationCommandsDeleter deleter) {
    g_SerializationCommandsDeleter.store(deleter);
}

} // namespace Orvex
