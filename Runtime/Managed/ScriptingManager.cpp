// Runtime/Managed/ScriptingManager.cpp
#include "Runtime/Managed/ScriptingManager.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingHandles.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>

namespace Orvex {
namespace {

constexpr const char* kEngineImageName = "OrvexEngine.dll";
constexpr const char* kCoreImageName = "corlib.dll";
constexpr const char* kEngineAudioNamespace = "OrvexEngine.Audio";

using C = ScriptingCommonClasses;

// One entry of the common-class table: a class by image, namespace and name, or a method found by
// name in such a class (any parameter count, bases searched). Optional entries stay null silently.
struct CommonEntry {
    enum Kind : uint8_t { kClass, kClassInFirstAssembly, kMethod, kArrayOfSingle };
    Kind kind;
    bool optional;
    ScriptingClass* C::*classSlot;
    ScriptingMethod* C::*methodSlot;
    const char* image;
    const char* nameSpace;
    const char* className;
    const char* methodName;
};

constexpr const char* kGameCenterNamespace = "OrvexEngine.SocialPlatforms.GameCenter";

constexpr CommonEntry Engine(ScriptingClass* C::*slot, const char* name) {
    return {CommonEntry::kClass, false, slot, nullptr, kEngineImageName, kEngineNamespace, name, nullptr};
}
constexpr CommonEntry Optional(ScriptingClass* C::*slot, const char* name) {
    return {CommonEntry::kClass, true, slot, nullptr, kEngineImageName, kEngineNamespace, name, nullptr};
}
constexpr CommonEntry Core(ScriptingClass* C::*slot, const char* nameSpace, const char* name) {
    return {CommonEntry::kClass, false, slot, nullptr, kCoreImageName, nameSpace, name, nullptr};
}
constexpr CommonEntry GameCenter(ScriptingClass* C::*slot, const char* name) {
    return {CommonEntry::kClass, false, slot, nullptr, kEngineImageName, kGameCenterNamespace, name, nullptr};
}
constexpr CommonEntry FirstAssembly(ScriptingClass* C::*slot, const char* name, bool optional = false) {
    return {CommonEntry::kClassInFirstAssembly,
            optional,
            slot,
            nullptr,
            kEngineImageName,
            kEngineNamespace,
            name,
            nullptr};
}
constexpr CommonEntry Method(ScriptingMethod* C::*slot, const char* className, const char* name,
                             bool optional = false) {
    return {CommonEntry::kMethod, optional,         nullptr,   slot,
            kEngineImageName,     kEngineNamespace, className, name};
}
constexpr CommonEntry CoreMethod(ScriptingMethod* C::*slot, const char* nameSpace, const char* className,
                                 const char* name) {
    return {CommonEntry::kMethod, false, nullptr, slot, kCoreImageName, nameSpace, className, name};
}
constexpr CommonEntry ArrayOfSingle(ScriptingClass* C::*slot) {
    return {CommonEntry::kArrayOfSingle, false, slot, nullptr, kCoreImageName, "System", "Single[]", nullptr};
}

constexpr CommonEntry kCommonEntries[] = {
    // Script and value classes.
    Engine(&C::scriptBehaviour, "ScriptBehaviour"),
    Engine(&C::component, "Component"),
    Engine(&C::scriptableObject, "ScriptableObject"),
    Engine(&C::vector2, "Vector2"),
    Engine(&C::vector3, "Vector3"),
    Engine(&C::vector4, "Vector4"),
    Engine(&C::rect, "Rect"),
    Engine(&C::rectOffset, "RectOffset"),
    Engine(&C::quaternion, "Quaternion"),
    Engine(&C::matrix4x4, "Matrix4x4"),
    Engine(&C::bounds, "Bounds"),
    Engine(&C::resolution, "Resolution"),
    Engine(&C::particle, "Particle"),
    Engine(&C::color, "Color"),
    Engine(&C::color32, "Color32"),
    Optional(&C::raycastHit, "RaycastHit"),
    Optional(&C::raycastHit2D, "RaycastHit2D"),
    Optional(&C::animationState, "AnimationState"),
    Optional(&C::collider, "Collider"),
    Engine(&C::camera, "Camera"),
    Engine(&C::renderTexture, "RenderTexture"),
    Engine(&C::layerMask, "LayerMask"),
    Engine(&C::serializeField, "SerializeField"),
    Core(&C::systemEnum, "System", "Enum"),
    Core(&C::iEnumerator, "System.Collections", "IEnumerator"),
    Core(&C::systemObject, "System", "Object"),
    Core(&C::intPtr, "System", "IntPtr"),
    Core(&C::uInt16, "System", "UInt16"),
    Core(&C::uInt32, "System", "UInt32"),
    Core(&C::int16, "System", "Int16"),
    Core(&C::boolean, "System", "Boolean"),
    Core(&C::multicastDelegate, "System", "MulticastDelegate"),
    Core(&C::byteClass, "System", "Byte"),
    Core(&C::int32, "System", "Int32"),
    Core(&C::int64, "System", "Int64"),
    Core(&C::string, "System", "String"),
    Core(&C::single, "System", "Single"),
    Core(&C::doubleClass, "System", "Double"),
    // Coroutine and loading classes.
    Engine(&C::waitForSeconds, "WaitForSeconds"),
    Engine(&C::waitForFixedUpdate, "WaitForFixedUpdate"),
    Engine(&C::waitForEndOfFrame, "WaitForEndOfFrame"),
    Engine(&C::characterInfo, "CharacterInfo"),
    Method(&C::fontInvokeTextureRebuilt, "Font", "InvokeTextureRebuilt_Internal"),
    Method(&C::canvasSendWillRenderCanvases, "Canvas", "SendWillRenderCanvases", true),
    Method(&C::rectTransformSendReapplyDrivenProperties, "RectTransform", "SendReapplyDrivenProperties", true),
    Engine(&C::assetBundleCreateRequest, "AssetBundleCreateRequest"),
    Optional(&C::www, "WWW"),
    Optional(&C::mesh, "Mesh"),
    Engine(&C::coroutine, "Coroutine"),
    Optional(&C::collision, "Collision"),
    Optional(&C::contactPoint, "ContactPoint"),
    Optional(&C::controllerColliderHit, "ControllerColliderHit"),
    Optional(&C::collision2D, "Collision2D"),
    Optional(&C::contactPoint2D, "ContactPoint2D"),
    Engine(&C::event, "Event"),
    Engine(&C::object, "Object"),
    // Serialization.
    FirstAssembly(&C::hideInInspector, "HideInInspector"),
    FirstAssembly(&C::formerlySerializedAs, "FormerlySerializedAsAttribute", true),
    FirstAssembly(&C::serializePrivateVariables, "SerializePrivateVariables"),
    Engine(&C::iSerializationCallbackReceiver, "ISerializationCallbackReceiver"),
    Method(&C::onBeforeSerialize, "ISerializationCallbackReceiver", "OnBeforeSerialize"),
    Method(&C::onAfterDeserialize, "ISerializationCallbackReceiver", "OnAfterDeserialize"),
    // Legacy networking.
    Optional(&C::rpc, "RPC"),
    Optional(&C::hostData, "HostData"),
    Optional(&C::bitStream, "BitStream"),
    Optional(&C::networkPlayer, "NetworkPlayer"),
    Optional(&C::networkViewID, "NetworkViewID"),
    Optional(&C::networkMessageInfo, "NetworkMessageInfo"),
    // GUI, text and animation data.
    Engine(&C::guiStyle, "GUIStyle"),
    Engine(&C::textGenerator, "TextGenerator"),
    Engine(&C::animationCurve, "AnimationCurve"),
    Engine(&C::keyframe, "Keyframe"),
    Engine(&C::boneWeight, "BoneWeight"),
    // Methods called back by native code.
    Method(&C::invokeMember, "SetupCoroutine", "InvokeMember"),
    Method(&C::invokeStatic, "SetupCoroutine", "InvokeStatic"),
    Method(&C::checkIsEditorScript, "AttributeHelperEngine", "CheckIsEditorScript"),
    Method(&C::extractStackTrace, "StackTraceUtility", "ExtractStackTrace"),
    Method(&C::extractStringFromExceptionInternal, "StackTraceUtility", "ExtractStringFromExceptionInternal"),
    Method(&C::postprocessStacktrace, "StackTraceUtility", "PostprocessStacktrace"),
    CoreMethod(&C::moveNext, "System.Collections", "IEnumerator", "MoveNext"),
    Method(&C::callLogCallback, "Application", "CallLogCallback"),
    CoreMethod(&C::getCurrent, "System.Collections", "IEnumerator", "get_Current"),
    CoreMethod(&C::dispose, "System", "IDisposable", "Dispose"),
    Method(&C::getRequiredComponents, "AttributeHelperEngine", "GetRequiredComponents"),
    Method(&C::getParentTypeDisallowingMultipleInclusion, "AttributeHelperEngine",
           "GetParentTypeDisallowingMultipleInclusion"),
    Method(&C::beginGUI, "GUIUtility", "BeginGUI"),
    Method(&C::endGUI, "GUIUtility", "EndGUI"),
    Method(&C::callWindowDelegate, "GUI", "CallWindowDelegate"),
    // Terrain and loading.
    Optional(&C::terrain, "Terrain"),
    Optional(&C::detailPrototype, "DetailPrototype"),
    Optional(&C::treePrototype, "TreePrototype"),
    Optional(&C::treeInstance, "TreeInstance"),
    Optional(&C::splatPrototype, "SplatPrototype"),
    Engine(&C::animationEvent, "AnimationEvent"),
    Engine(&C::assetBundleRequest, "AssetBundleRequest"),
    Engine(&C::resourceRequest, "ResourceRequest"),
    Engine(&C::asyncOperation, "AsyncOperation"),
    Engine(&C::cacheIndex, "CacheIndex"),
    Optional(&C::cachedFile, "CachedFile"),
    Engine(&C::eventSecondEntry, "Event"),
    Optional(&C::imageEffectOpaque, "ImageEffectOpaque"),
    Optional(&C::imageEffectTransformsToLDR, "ImageEffectTransformsToLDR"),
    Method(&C::makeMasterEventCurrent, "Event", "Internal_MakeMasterEventCurrent"),
    Method(&C::doSendMouseEvents, "SendMouseEvents", "DoSendMouseEvents"),
    Method(&C::setProjectFolder, "StackTraceUtility", "SetProjectFolder"),
    // Later additions.
    Engine(&C::gradient, "Gradient"),
    Engine(&C::gradientColorKey, "GradientColorKey"),
    Engine(&C::gradientAlphaKey, "GradientAlphaKey"),
    Optional(&C::proceduralPropertyDescription, "ProceduralPropertyDescription"),
    Engine(&C::animatorStateInfo, "AnimatorStateInfo"),
    Engine(&C::animatorTransitionInfo, "AnimatorTransitionInfo"),
    Engine(&C::animationInfo, "AnimationInfo"),
    ArrayOfSingle(&C::singleArray),
    Engine(&C::skeletonBone, "SkeletonBone"),
    Engine(&C::humanBone, "HumanBone"),
    Engine(&C::uiVertex, "UIVertex"),
    Engine(&C::uiCharInfo, "UICharInfo"),
    Engine(&C::uiLineInfo, "UILineInfo"),
    GameCenter(&C::gameCenterPlatform, "GameCenterPlatform"),
    GameCenter(&C::gcScoreData, "GcScoreData"),
    GameCenter(&C::gcAchievementData, "GcAchievementData"),
    GameCenter(&C::gcAchievementDescriptionData, "GcAchievementDescriptionData"),
    GameCenter(&C::gcUserProfileData, "GcUserProfileData"),
    Optional(&C::webCamDevice, "WebCamDevice"),
    Engine(&C::display, "Display"),
    Method(&C::recreateDisplayList, "Display", "RecreateDisplayList"),
    Method(&C::fireDisplaysUpdated, "Display", "FireDisplaysUpdated"),
    Optional(&C::adBannerView, "ADBannerView"),
    Optional(&C::adInterstitialAd, "ADInterstitialAd"),
    Method(&C::fireBannerWasClicked, "ADBannerView", "FireBannerWasClicked", true),
    Method(&C::fireBannerWasLoaded, "ADBannerView", "FireBannerWasLoaded", true),
    Method(&C::fireInterstitialWasLoaded, "ADInterstitialAd", "FireInterstitialWasLoaded", true),
    Optional(&C::localNotification, "LocalNotification"),
    Optional(&C::remoteNotification, "RemoteNotification"),
};

static_assert(std::size(kCommonEntries) == 134, "the table has 106 classes and 28 methods");

bool IsSubclass(ScriptingClass* klass, ScriptingClass* base) {
    return klass != nullptr && base != nullptr && ScriptingClassIsSubclassOf(klass, base);
}

ScriptingClass* FindInImage(ScriptingImage* image, const char* nameSpace, const char* name) {
    return image != nullptr ? ScriptingClassFromName(image, nameSpace, name) : nullptr;
}

ScriptingClass* FindEntryClass(const ScriptingManager& manager, const CommonEntry& entry) {
    ScriptingClass* klass = entry.kind == CommonEntry::kClassInFirstAssembly
                                ? FindInImage(manager.GetEngineImage(), entry.nameSpace, entry.className)
                                : manager.FindClass(entry.image, entry.nameSpace, entry.className);
    if (klass == nullptr && !entry.optional)
        ReportErrorFormat(0, "Unable to find type [%s]%s.%s", entry.image, entry.nameSpace, entry.className);
    return klass;
}

ScriptingMethod* FindEntryMethod(const ScriptingManager& manager, const CommonEntry& entry) {
    ScriptingClass* klass = manager.FindClass(entry.image, entry.nameSpace, entry.className);
    ScriptingMethod* method = nullptr;
    if (klass != nullptr)
        ScriptingFindMethod(&method, klass, entry.methodName, -1);
    if (method == nullptr && !entry.optional)
        ReportErrorFormat(0, "Unable to find method %s in [%s]%s.%s", entry.methodName, entry.image,
                          entry.nameSpace, entry.className);
    return method;
}

void FillCommonEntry(const ScriptingManager& manager, const CommonEntry& entry,
                     ScriptingCommonClasses& table) {
    switch (entry.kind) {
    case CommonEntry::kMethod:
        table.*entry.methodSlot = FindEntryMethod(manager, entry);
        break;
    case CommonEntry::kArrayOfSingle:
        table.*entry.classSlot = table.single != nullptr ? ScriptingArrayClassGet(table.single, 1) : nullptr;
        break;
    default:
        table.*entry.classSlot = FindEntryClass(manager, entry);
        break;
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

// Classes are allocated at least 16 bytes apart; the multiplier spreads the rest over the index.
size_t ExactIndexSlot(const ScriptingClass* klass, size_t mask) {
    const uint64_t address = reinterpret_cast<uintptr_t>(klass) >> 4;
    return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// The slot's object last found to be a scripting manager, so that every component query does not
// pay for the type test. A scripting manager forgets itself when it goes, so another object later
// made at its address is tested again.
std::atomic<const Object*> g_KnownScriptingManager{nullptr};

// The last generation given to an exact class index; 0 is never given, as classes start with it.
std::atomic<uint32_t> g_ExactClassGenerations{0};

void ForgetKnownScriptingManager(const Object* manager) {
    g_KnownScriptingManager.compare_exchange_strong(manager, nullptr, std::memory_order_relaxed);
}

} // namespace

ScriptingManager::ScriptingManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode) {}

ScriptingManager::~ScriptingManager() {
    ForgetKnownScriptingManager(this);
}

void ScriptingManager::FillCommonClassTable() {
    m_CommonClasses = {};
    for (const CommonEntry& entry : kCommonEntries)
        FillCommonEntry(*this, entry, m_CommonClasses);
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

void ScriptingManager::RebuildClassTables() {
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
    BuildExactClassIndex();
}

void ScriptingManager::BuildExactClassIndex() {
    size_t size = 1;
    while (size < m_ExactClassTable.size() * 2)
        size <<= 1;
    m_ExactClassIndex.assign(size, {nullptr, -1});
    for (const auto& entry : m_ExactClassTable) {
        size_t slot = ExactIndexSlot(entry.first, size - 1);
        while (m_ExactClassIndex[slot].first != nullptr)
            slot = (slot + 1) & (size - 1);
        m_ExactClassIndex[slot] = entry;
    }
    do
        m_ExactClassGeneration = g_ExactClassGenerations.fetch_add(1, std::memory_order_relaxed) + 1;
    while (m_ExactClassGeneration == 0);
}

ScriptingClass* ScriptingManager::ClassIDToScriptingClass(int32_t classID) const {
    if (classID < 0 || static_cast<size_t>(classID) >= m_ClassIDTable.size())
        return nullptr;
    return m_ClassIDTable[static_cast<size_t>(classID)];
}

// Component queries ask this of the same few classes again and again: the answer stays on the
// class, marked with the index it came from.
int32_t ScriptingManager::FindExactClassID(ScriptingClass* klass) const {
    if (klass == nullptr || m_ExactClassIndex.empty())
        return -1;
    int32_t classID = -1;
    return ReadExactClassMark(klass, classID) ? classID : RememberExactClassID(klass);
}

bool ScriptingManager::ReadExactClassMark(ScriptingClass* klass, int32_t& classID) const {
    if (klass == nullptr || m_ExactClassIndex.empty())
        return false;
    const uint64_t tag = AsManaged(klass)->GetHostTag();
    classID = static_cast<int32_t>(static_cast<uint32_t>(tag));
    return static_cast<uint32_t>(tag >> 32) == m_ExactClassGeneration;
}

// Apart from the read above, so that the read is small enough to be inlined into the queries.
int32_t ScriptingManager::RememberExactClassID(ScriptingClass* klass) const {
    const int32_t classID = LookUpExactClassID(klass);
    AsManaged(klass)->SetHostTag(uint64_t(m_ExactClassGeneration) << 32 | static_cast<uint32_t>(classID));
    return classID;
}

int32_t ScriptingManager::LookUpExactClassID(ScriptingClass* klass) const {
    const size_t mask = m_ExactClassIndex.size() - 1;
    for (size_t slot = ExactIndexSlot(klass, mask);; slot = (slot + 1) & mask) {
        const auto& [candidate, classID] = m_ExactClassIndex[slot];
        if (candidate == klass)
            return classID;
        if (candidate == nullptr)
            return -1;
    }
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

namespace {

// The slot's object tested as a scripting manager, remembered when it is one.
[[gnu::noinline]] ScriptingManager* LearnScriptingManager(Object* manager) {
    auto* scripting = dynamic_cast<ScriptingManager*>(manager);
    if (scripting != nullptr)
        g_KnownScriptingManager.store(manager, std::memory_order_relaxed);
    return scripting;
}

// Read in place into the component queries, which ask it on every call.
[[gnu::always_inline]] inline ScriptingManager* CurrentScriptingManager() {
    Object* manager = GetManagerPtrFromContext(kScriptingManagerSlot);
    if (manager != nullptr && manager == g_KnownScriptingManager.load(std::memory_order_relaxed))
        return static_cast<ScriptingManager*>(manager);
    return LearnScriptingManager(manager);
}

} // namespace

ScriptingManager* GetScriptingManagerPtr() { return CurrentScriptingManager(); }

ScriptingClassification ClassifyScriptingClass(ScriptingClass* klass) {
    const ScriptingManager* manager = CurrentScriptingManager();
    const int32_t classID = manager != nullptr ? manager->FindExactClassID(klass) : -1;
    if (classID >= 0)
        return {ScriptingClassification::kEngineClass, classID, nullptr};
    return {ScriptingClassification::kScriptClass, -1, klass};
}

int32_t KnownEngineClassID(ScriptingClass* klass) {
    Object* manager = GetManagerPtrFromContext(kScriptingManagerSlot);
    if (manager == nullptr || manager != g_KnownScriptingManager.load(std::memory_order_relaxed))
        return -1;
    int32_t classID = -1;
    return static_cast<const ScriptingManager*>(manager)->ReadExactClassMark(klass, classID) ? classID : -1;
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
