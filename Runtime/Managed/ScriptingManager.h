// Runtime/Managed/ScriptingManager.h
// The global manager through which native code reaches the managed side: the script set, the table
// of managed classes and methods native code uses by name, and the class-ID tables.
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex {

// The managed namespace of the engine's own classes.
inline constexpr const char* kEngineNamespace = "OrvexEngine";

class ScriptAsset;
struct ScriptingClass;
struct ScriptingImage;
struct ScriptingMethod;

// The managed classes and methods native code uses by fixed position, in table order. Each entry is
// null until the table is filled, and null when the loaded assemblies lack it.
struct ScriptingCommonClasses {
    // Script and value classes.
    ScriptingClass* scriptBehaviour = nullptr;
    ScriptingClass* component = nullptr;
    ScriptingClass* scriptableObject = nullptr;
    ScriptingClass* vector2 = nullptr;
    ScriptingClass* vector3 = nullptr;
    ScriptingClass* vector4 = nullptr;
    ScriptingClass* rect = nullptr;
    ScriptingClass* rectOffset = nullptr;
    ScriptingClass* quaternion = nullptr;
    ScriptingClass* matrix4x4 = nullptr;
    ScriptingClass* bounds = nullptr;
    ScriptingClass* resolution = nullptr;
    ScriptingClass* particle = nullptr;
    ScriptingClass* color = nullptr;
    ScriptingClass* color32 = nullptr;
    ScriptingClass* raycastHit = nullptr;
    ScriptingClass* raycastHit2D = nullptr;
    ScriptingClass* animationState = nullptr;
    ScriptingClass* collider = nullptr;
    ScriptingClass* camera = nullptr;
    ScriptingClass* renderTexture = nullptr;
    ScriptingClass* layerMask = nullptr;
    ScriptingClass* serializeField = nullptr;
    ScriptingClass* systemEnum = nullptr;
    ScriptingClass* iEnumerator = nullptr;
    ScriptingClass* systemObject = nullptr;
    ScriptingClass* intPtr = nullptr;
    ScriptingClass* uInt16 = nullptr;
    ScriptingClass* uInt32 = nullptr;
    ScriptingClass* int16 = nullptr;
    ScriptingClass* boolean = nullptr;
    ScriptingClass* multicastDelegate = nullptr;
    ScriptingClass* byteClass = nullptr;
    ScriptingClass* int32 = nullptr;
    ScriptingClass* int64 = nullptr;
    ScriptingClass* string = nullptr;
    ScriptingClass* single = nullptr;
    ScriptingClass* doubleClass = nullptr;
    // Coroutine and loading classes.
    ScriptingClass* waitForSeconds = nullptr;
    ScriptingClass* waitForFixedUpdate = nullptr;
    ScriptingClass* waitForEndOfFrame = nullptr;
    ScriptingClass* characterInfo = nullptr;
    ScriptingMethod* fontInvokeTextureRebuilt = nullptr;
    ScriptingMethod* canvasSendWillRenderCanvases = nullptr;
    ScriptingMethod* rectTransformSendReapplyDrivenProperties = nullptr;
    ScriptingClass* assetBundleCreateRequest = nullptr;
    ScriptingClass* www = nullptr;
    ScriptingClass* mesh = nullptr;
    ScriptingClass* coroutine = nullptr;
    ScriptingClass* collision = nullptr;
    ScriptingClass* contactPoint = nullptr;
    ScriptingClass* controllerColliderHit = nullptr;
    ScriptingClass* collision2D = nullptr;
    ScriptingClass* contactPoint2D = nullptr;
    ScriptingClass* event = nullptr;
    // OrvexEngine.Object.
    ScriptingClass* object = nullptr;
    // Serialization.
    ScriptingClass* hideInInspector = nullptr;
    ScriptingClass* formerlySerializedAs = nullptr;
    ScriptingClass* serializePrivateVariables = nullptr;
    ScriptingClass* iSerializationCallbackReceiver = nullptr;
    ScriptingMethod* onBeforeSerialize = nullptr;
    ScriptingMethod* onAfterDeserialize = nullptr;
    // Legacy networking.
    ScriptingClass* rpc = nullptr;
    ScriptingClass* hostData = nullptr;
    ScriptingClass* bitStream = nullptr;
    ScriptingClass* networkPlayer = nullptr;
    ScriptingClass* networkViewID = nullptr;
    ScriptingClass* networkMessageInfo = nullptr;
    // GUI, text and animation data.
    ScriptingClass* guiStyle = nullptr;
    ScriptingClass* textGenerator = nullptr;
    ScriptingClass* animationCurve = nullptr;
    ScriptingClass* keyframe = nullptr;
    ScriptingClass* boneWeight = nullptr;
    // Methods called back by native code; nothing calls callLogCallback, as nothing installs the
    // log's hook for scripts.
    ScriptingMethod* invokeMember = nullptr;
    ScriptingMethod* invokeStatic = nullptr;
    ScriptingMethod* checkIsEditorScript = nullptr;
    ScriptingMethod* extractStackTrace = nullptr;
    ScriptingMethod* extractStringFromExceptionInternal = nullptr;
    ScriptingMethod* postprocessStacktrace = nullptr;
    ScriptingMethod* moveNext = nullptr;
    ScriptingMethod* callLogCallback = nullptr;
    ScriptingMethod* getCurrent = nullptr;
    ScriptingMethod* dispose = nullptr;
    ScriptingMethod* getRequiredComponents = nullptr;
    ScriptingMethod* getParentTypeDisallowingMultipleInclusion = nullptr;
    ScriptingMethod* beginGUI = nullptr;
    ScriptingMethod* endGUI = nullptr;
    ScriptingMethod* callWindowDelegate = nullptr;
    // Terrain and loading.
    ScriptingClass* terrain = nullptr;
    ScriptingClass* detailPrototype = nullptr;
    ScriptingClass* treePrototype = nullptr;
    ScriptingClass* treeInstance = nullptr;
    ScriptingClass* splatPrototype = nullptr;
    ScriptingClass* animationEvent = nullptr;
    ScriptingClass* assetBundleRequest = nullptr;
    ScriptingClass* resourceRequest = nullptr;
    ScriptingClass* asyncOperation = nullptr;
    ScriptingClass* cacheIndex = nullptr;
    ScriptingClass* cachedFile = nullptr;
    // The table names Event a second time.
    ScriptingClass* eventSecondEntry = nullptr;
    ScriptingClass* imageEffectOpaque = nullptr;
    ScriptingClass* imageEffectTransformsToLDR = nullptr;
    ScriptingMethod* makeMasterEventCurrent = nullptr;
    ScriptingMethod* doSendMouseEvents = nullptr;
    ScriptingMethod* setProjectFolder = nullptr;
    // Later additions.
    ScriptingClass* gradient = nullptr;
    ScriptingClass* gradientColorKey = nullptr;
    ScriptingClass* gradientAlphaKey = nullptr;
    ScriptingClass* proceduralPropertyDescription = nullptr;
    ScriptingClass* animatorStateInfo = nullptr;
    ScriptingClass* animatorTransitionInfo = nullptr;
    ScriptingClass* animationInfo = nullptr;
    ScriptingClass* singleArray = nullptr;
    ScriptingClass* skeletonBone = nullptr;
    ScriptingClass* humanBone = nullptr;
    ScriptingClass* uiVertex = nullptr;
    ScriptingClass* uiCharInfo = nullptr;
    ScriptingClass* uiLineInfo = nullptr;
    ScriptingClass* gameCenterPlatform = nullptr;
    ScriptingClass* gcScoreData = nullptr;
    ScriptingClass* gcAchievementData = nullptr;
    ScriptingClass* gcAchievementDescriptionData = nullptr;
    ScriptingClass* gcUserProfileData = nullptr;
    ScriptingClass* webCamDevice = nullptr;
    ScriptingClass* display = nullptr;
    ScriptingMethod* recreateDisplayList = nullptr;
    ScriptingMethod* fireDisplaysUpdated = nullptr;
    ScriptingClass* adBannerView = nullptr;
    ScriptingClass* adInterstitialAd = nullptr;
    ScriptingMethod* fireBannerWasClicked = nullptr;
    ScriptingMethod* fireBannerWasLoaded = nullptr;
    ScriptingMethod* fireInterstitialWasLoaded = nullptr;
    ScriptingClass* localNotification = nullptr;
    ScriptingClass* remoteNotification = nullptr;
};

class ScriptingManager : public GlobalGameManager {
public:
    // Sorted by instance ID, without duplicates.
    using ScriptSet = std::vector<PPtr<ScriptAsset>, STLAllocator<PPtr<ScriptAsset>, kMemManager>>;
    using ClassIDTable = std::vector<ScriptingClass*, STLAllocator<ScriptingClass*, kMemManager>>;
    // Sorted by class handle, one entry per class.
    using ExactClassTable = std::vector<std::pair<ScriptingClass*, int32_t>,
                                        STLAllocator<std::pair<ScriptingClass*, int32_t>, kMemManager>>;

    ScriptingManager(MemLabelId label, ObjectCreationMode mode);
    ~ScriptingManager() override;

    // The core library first, then each loaded script assembly; the assembly name is not used.
    virtual ScriptingClass* FindClass(const char* assemblyName, const char* nameSpace,
                                      const char* name) const = 0;
    // The engine's own managed assembly, null before it is open.
    virtual ScriptingImage* GetEngineImage() const = 0;

    // Looks every entry up again; a missing entry that is not optional is reported.
    void FillCommonClassTable();
    const ScriptingCommonClasses& GetCommonClasses() const { return m_CommonClasses; }

    // Each class ID's managed class is the engine class of its name, else its nearest base class's.
    virtual void RebuildClassTables();
    // Null out of range and where no class stands for the ID.
    ScriptingClass* ClassIDToScriptingClass(int32_t classID) const;
    const ClassIDTable& GetClassIDTable() const { return m_ClassIDTable; }
    // The classes whose names are engine class names, with those class IDs.
    const ExactClassTable& GetExactClassTable() const { return m_ExactClassTable; }
    // The class ID whose own managed class this is; -1 for any other class.
    int32_t FindExactClassID(ScriptingClass* klass) const;
    // The same answer when the class keeps it from this index; false when it must be looked up.
    bool ReadExactClassMark(ScriptingClass* klass, int32_t& classID) const;

    const ScriptSet& GetScripts() const { return m_Scripts; }
    // Whoever changes the set keeps it sorted and without duplicates (NormalizeScripts).
    ScriptSet& GetScripts() { return m_Scripts; }
    void AddScript(int32_t instanceID);
    void NormalizeScripts();

    // A class of the engine library's namespaces by name, when it derives from Object; else null.
    ScriptingClass* FindEngineScriptingClass(const char* name) const;

private:
    void BuildExactClassIndex();
    int32_t LookUpExactClassID(ScriptingClass* klass) const;
    // Looks the class up and marks the answer on it.
    [[gnu::noinline]] int32_t RememberExactClassID(ScriptingClass* klass) const;

    ScriptSet m_Scripts;
    ScriptingCommonClasses m_CommonClasses;
    ClassIDTable m_ClassIDTable;
    ExactClassTable m_ExactClassTable;
    // The exact table again, open-addressed by class with null in the empty slots and at most half
    // full, as every component query classifies its class here.
    ExactClassTable m_ExactClassIndex;
    // Unique to each build of the index among all managers, so that an answer a class keeps from
    // an earlier index (or another manager's) is never taken for this one's.
    uint32_t m_ExactClassGeneration = 0;
};

// The manager in global manager slot 5; null while there is none or it is not a scripting manager.
ScriptingManager* GetScriptingManagerPtr();

// How a component query matches a managed class: an engine class's own managed class by class-ID
// derivation (kind 0, with the class ID), any other class (scripts, interfaces, managed classes
// without a native counterpart) by managed subclassing of script components (kind 1).
struct ScriptingClassification {
    enum Kind : int32_t { kEngineClass = 0, kScriptClass = 1 };
    Kind kind;
    int32_t classID;
    ScriptingClass* klass;
};
ScriptingClassification ClassifyScriptingClass(ScriptingClass* klass);
// The class ID of an engine class as ClassifyScriptingClass gives it, read without a call when the
// class keeps it from the current manager's index; -1 when the classification must be asked in full.
int32_t KnownEngineClassID(ScriptingClass* klass);

// The engine class ID a managed class stands for: its own name's, else its nearest base class's;
// script classes give the script component's. -1 outside the engine's object hierarchy.
int32_t ScriptingClassToClassID(ScriptingClass* klass);

} // namespace Orvex
