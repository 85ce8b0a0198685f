// Runtime/Managed/ScriptingManager.cpp
#include "Runtime/Managed/ScriptingManager.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

namespace Orvex {
namespace {

constexpr const char* kEngineImageName = "OrvexEngine.dll";
constexpr const char* kCoreImageName = "corlib.dll";
constexpr const char* kEngineAudioNamespace = "OrvexEngine.Audio";

enum class Lookup { kAnyImage, kAnyImageOptional, kEngineImage };

struct ClassEntry {
    ScriptingClass* ScriptingCommonClasses::*slot;
    const char* image;
    const char* nameSpace;
    const char* name;
    Lookup lookup;
};

template <class Table>
struct MethodEntry {
    ScriptingMethod* Table::*slot;
    const char* image;
    const char* nameSpace;
    const char* className;
    const char* name;
};

using C = ScriptingCommonClasses;
constexpr Lookup kRequired = Lookup::kAnyImage;
constexpr Lookup kOptional = Lookup::kAnyImageOptional;

constexpr ClassEntry kClassEntries[] = {
    {&C::scriptBehaviour, kEngineImageName, kEngineNamespace, "ScriptBehaviour", kRequired},
    {&C::scriptableObject, kEngineImageName, kEngineNamespace, "ScriptableObject", kRequired},
    {&C::vector2, kEngineImageName, kEngineNamespace, "Vector2", kRequired},
    {&C::vector3, kEngineImageName, kEngineNamespace, "Vector3", kRequired},
    {&C::vector4, kEngineImageName, kEngineNamespace, "Vector4", kRequired},
    {&C::rect, kEngineImageName, kEngineNamespace, "Rect", kRequired},
    {&C::rectOffset, kEngineImageName, kEngineNamespace, "RectOffset", kRequired},
    {&C::quaternion, kEngineImageName, kEngineNamespace, "Quaternion", kRequired},
    {&C::matrix4x4, kEngineImageName, kEngineNamespace, "Matrix4x4", kRequired},
    {&C::bounds, kEngineImageName, kEngineNamespace, "Bounds", kRequired},
    {&C::color, kEngineImageName, kEngineNamespace, "Color", kRequired},
    {&C::color32, kEngineImageName, kEngineNamespace, "Color32", kRequired},
    {&C::renderTexture, kEngineImageName, kEngineNamespace, "RenderTexture", kRequired},
    {&C::layerMask, kEngineImageName, kEngineNamespace, "LayerMask", kRequired},
    {&C::serializeField, kEngineImageName, kEngineNamespace, "SerializeField", kRequired},
    {&C::iEnumerator, kCoreImageName, "System.Collections", "IEnumerator", kRequired},
    {&C::systemObject, kCoreImageName, "System", "Object", kRequired},
    {&C::boolean, kCoreImageName, "System", "Boolean", kRequired},
    {&C::multicastDelegate, kCoreImageName, "System", "MulticastDelegate", kRequired},
    {&C::int32, kCoreImageName, "System", "Int32", kRequired},
    {&C::single, kCoreImageName, "System", "Single", kRequired},
    {&C::doubleClass, kCoreImageName, "System", "Double", kRequired},
    {&C::waitForSeconds, kEngineImageName, kEngineNamespace, "WaitForSeconds", kRequired},
    {&C::waitForFixedUpdate, kEngineImageName, kEngineNamespace, "WaitForFixedUpdate", kRequired},
    {&C::waitForEndOfFrame, kEngineImageName, kEngineNamespace, "WaitForEndOfFrame", kRequired},
    {&C::www, kEngineImageName, kEngineNamespace, "WWW", kOptional},
    {&C::coroutine, kEngineImageName, kEngineNamespace, "Coroutine", kRequired},
    {&C::collision, kEngineImageName, kEngineNamespace, "Collision", kOptional},
    {&C::collision2D, kEngineImageName, kEngineNamespace, "Collision2D", kOptional},
    {&C::object, kEngineImageName, kEngineNamespace, "Object", kRequired},
    {&C::serializePrivateVariables, kEngineImageName, kEngineNamespace, "SerializePrivateVariables",
     Lookup::kEngineImage},
    {&C::iSerializationCallbackReceiver, kEngineImageName, kEngineNamespace, "ISerializationCallbackReceiver",
     kRequired},
    {&C::rpc, kEngineImageName, kEngineNamespace, "RPC", kOptional},
    {&C::bitStream, kEngineImageName, kEngineNamespace, "BitStream", kOptional},
    {&C::networkMessageInfo, kEngineImageName, kEngineNamespace, "NetworkMessageInfo", kOptional},
    {&C::guiStyle, kEngineImageName, kEngineNamespace, "GUIStyle", kRequired},
    {&C::animationCurve, kEngineImageName, kEngineNamespace, "AnimationCurve", kRequired},
    {&C::asyncOperation, kEngineImageName, kEngineNamespace, "AsyncOperation", kRequired},
    {&C::imageEffectOpaque, kEngineImageName, kEngineNamespace, "ImageEffectOpaque", kOptional},
    {&C::imageEffectTransformsToLDR, kEngineImageName, kEngineNamespace, "ImageEffectTransformsToLDR",
     kOptional},
    {&C::gradient, kEngineImageName, kEngineNamespace, "Gradient", kRequired},
};

constexpr MethodEntry<C> kMethodEntries[] = {
    {&C::onBeforeSerialize, kEngineImageName, kEngineNamespace, "ISerializationCallbackReceiver",
     "OnBeforeSerialize"},
    {&C::onAfterDeserialize, kEngineImageName, kEngineNamespace, "ISerializationCallbackReceiver",
     "OnAfterDeserialize"},
    {&C::invokeMember, kEngineImageName, kEngineNamespace, "SetupCoroutine", "InvokeMember"},
    {&C::moveNext, kCoreImageName, "System.Collections", "IEnumerator", "MoveNext"},
    {&C::getCurrent, kCoreImageName, "System.Collections", "IEnumerator", "get_Current"},
    {&C::getRequiredComponents, kEngineImageName, kEngineNamespace, "AttributeHelperEngine",
     "GetRequiredComponents"},
    {&C::beginGUI, kEngineImageName, kEngineNamespace, "GUIUtility", "BeginGUI"},
    {&C::endGUI, kEngineImageName, kEngineNamespace, "GUIUtility", "EndGUI"},
};

using S = StackTraceMethods;
constexpr MethodEntry<S> kStackTraceEntries[] = {
    {&S::extractStackTrace, kEngineImageName, kEngineNamespace, "StackTraceUtility", "ExtractStackTrace"},
    {&S::extractStringFromExceptionInternal, kEngineImageName, kEngineNamespace, "StackTraceUtility",
     "ExtractStringFromExceptionInternal"},
    {&S::postprocessStacktrace, kEngineImageName, kEngineNamespace, "StackTraceUtility",
     "PostprocessStacktrace"},
    {&S::setProjectFolder, kEngineImageName, kEngineNamespace, "StackTraceUtility", "SetProjectFolder"},
};

bool IsSubclass(ScriptingClass* klass, ScriptingClass* base) {
    return klass != nullptr && base != nullptr && ScriptingClassIsSubclassOf(klass, base);
}

ScriptingClass* FindInImage(ScriptingImage* image, const char* nameSpace, const char* name) {
    return image != nullptr ? ScriptingClassFromName(image, nameSpace, name) : nullptr;
}

ScriptingClass* FindEntryClass(const ScriptingManager& manager, const ClassEntry& entry) {
    ScriptingClass* klass = entry.lookup == Lookup::kEngineImage
                                ? FindInImage(manager.GetEngineImage(), entry.nameSpace, entry.name)
                                : manager.FindClass(entry.image, entry.nameSpace, entry.name);
    if (klass == nullptr && entry.lookup != Lookup::kAnyImageOptional)
        ReportErrorFormat(0, "Unable to find type [%s]%s.%s", entry.image, entry.nameSpace, entry.name);
    return klass;
}

template <class Table, size_t Count>
void FindMethods(const ScriptingManager& manager, const MethodEntry<Table> (&entries)[Count], Table& table) {
    for (const MethodEntry<Table>& entry : entries) {
        ScriptingMethod* method = nullptr;
        if (ScriptingClass* klass = manager.FindClass(entry.image, entry.nameSpace, entry.className))
            ScriptingFindMethod(&method, klass, entry.name, -1);
        if (method == nullptr)
            ReportErrorFormat(0, "Unable to find method %s in [%s]%s.%s", entry.name, entry.image,
                              entry.nameSpace, entry.className);
        table.*entry.slot = method;
    }
}

bool ScriptIDLess(const PPtr<ScriptAsset>& left, const PPtr<ScriptAsset>& right) {
    return left.GetInstanceID() < right.GetInstanceID();
}

bool ScriptIDEqual(const PPtr<ScriptAsset>& left, const PPtr<ScriptAsset>& right) {
    return left.GetInstanceID() == right.GetInstanceID();
}

bool IsValidClassID(int32_t classID) {
    return classID >= 0 && classID < Object::kClassCount;
}

// A script class's name is never taken for an engine class's, nor the other way round.
int32_t ClassIDForOwnName(ScriptingClass* klass, const ScriptingCommonClasses& common) {
    const char* name = ScriptingClassGetName(klass);
    if (std::strcmp(name, "ScriptableObject") == 0 &&
        std::strcmp(ScriptingClassGetNamespace(klass), kEngineNamespace) == 0)
        name = "ScriptBehaviour";
    const int32_t classID = Object::StringToClassID(name);
    if (!IsValidClassID(classID))
        return classID;
    const bool isScript =
        IsSubclass(klass, common.scriptBehaviour) || IsSubclass(klass, common.scriptableObject);
    return isScript == Object::IsDerivedFrom(classID, ScriptBehaviour::kClassID) ? classID : -1;
}

} // namespace

ScriptingManager::ScriptingManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode) {}

ScriptingManager::~ScriptingManager() = default;

void ScriptingManager::FillCommonTable() {
    m_CommonClasses = {};
    for (const ClassEntry& entry : kClassEntries)
        m_CommonClasses.*entry.slot = FindEntryClass(*this, entry);
    if (m_CommonClasses.single != nullptr)
        m_CommonClasses.singleArray = ScriptingArrayClassGet(m_CommonClasses.single, 1);
    FindMethods(*this, kMethodEntries, m_CommonClasses);
    FindMethods(*this, kStackTraceEntries, m_CommonClasses.stackTrace);
}

ScriptingClass* ScriptingManager::FindEngineScriptingClass(const char* name) const {
    if (name == nullptr)
        return nullptr;
    ScriptingImage* engine = GetEngineImage();
    ScriptingClass* klass = FindInImage(engine, kEngineNamespace, name);
    if (klass == nullptr)
        klass = FindInImage(engine, kEngineAudioNamespace, name);
    return IsSubclass(klass, m_CommonClasses.object) ? klass : nullptr;
}

void ScriptingManager::RebuildClassIDTable() {
    DynamicArray<int32_t> classIDs;
    Object::FindAllDerivedClasses(Object::kObjectClassID, classIDs, false);
    const int32_t largest = classIDs.empty() ? 0 : *std::max_element(classIDs.begin(), classIDs.end());
    m_ClassIDTable.assign(static_cast<size_t>(largest) + 1, nullptr);
    m_ExactClassTable.clear();
    for (const int32_t classID : classIDs) {
        ScriptingClass* klass = nullptr;
        for (int32_t candidate = classID; klass == nullptr; candidate = Object::GetSuperClassID(candidate)) {
            klass = FindEngineScriptingClass(Object::ClassIDToString(candidate));
            if (klass != nullptr && candidate == classID)
                m_ExactClassTable.emplace_back(klass, classID);
            if (candidate == Object::kObjectClassID)
                break;
        }
        m_ClassIDTable[static_cast<size_t>(classID)] = klass;
    }
    const auto byClass = [](const auto& left, const auto& right) {
        return std::less<ScriptingClass*>()(left.first, right.first);
    };
    std::stable_sort(m_ExactClassTable.begin(), m_ExactClassTable.end(), byClass);
    m_ExactClassTable.erase(
        std::unique(m_ExactClassTable.begin(), m_ExactClassTable.end(),
                    [](const auto& left, const auto& right) { return left.first == right.first; }),
        m_ExactClassTable.end());
}

ScriptingClass* ScriptingManager::GetCommonClass(int32_t classID) const {
    if (classID < 0 || static_cast<size_t>(classID) >= m_ClassIDTable.size())
        return nullptr;
    return m_ClassIDTable[static_cast<size_t>(classID)];
}

void ScriptingManager::AddScript(int32_t instanceID) {
    const PPtr<ScriptAsset> script(instanceID);
    const auto it = std::lower_bound(m_Scripts.begin(), m_Scripts.end(), script, &ScriptIDLess);
    if (it == m_Scripts.end() || !ScriptIDEqual(*it, script))
        m_Scripts.insert(it, script);
}

void ScriptingManager::NormalizeScripts() {
    std::sort(m_Scripts.begin(), m_Scripts.end(), &ScriptIDLess);
    m_Scripts.erase(std::unique(m_Scripts.begin(), m_Scripts.end(), &ScriptIDEqual), m_Scripts.end());
}

ScriptingManager* GetScriptingManagerPtr() {
    return dynamic_cast<ScriptingManager*>(GetManagerPtrFromContext(kScriptingManagerSlot));
}

int32_t ScriptingClassToClassID(ScriptingClass* klass) {
    const ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return -1;
    const ScriptingCommonClasses& common = manager->GetCommonClasses();
    int32_t classID = -1;
    for (ScriptingClass* current = klass; current != nullptr; current = ScriptingClassGetParent(current)) {
        if (!IsSubclass(current, common.object))
            return -1;
        classID = ClassIDForOwnName(current, common);
        if (IsValidClassID(classID))
            return classID;
    }
    return classID;
}

} // namespace Orvex
