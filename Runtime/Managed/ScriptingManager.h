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

// The StackTraceUtility methods native code calls back.
struct StackTraceMethods {
    ScriptingMethod* extractStackTrace = nullptr;
    ScriptingMethod* extractStringFromExceptionInternal = nullptr;
    ScriptingMethod* postprocessStacktrace = nullptr;
    ScriptingMethod* setProjectFolder = nullptr;
};

// Each entry null until the table is filled, and null when the loaded assemblies lack it.
struct ScriptingCommonClasses {
    ScriptingClass* scriptBehaviour = nullptr;
    ScriptingClass* scriptableObject = nullptr;
    // OrvexEngine.Object.
    ScriptingClass* object = nullptr;
    ScriptingClass* vector2 = nullptr;
    ScriptingClass* vector3 = nullptr;
    ScriptingClass* vector4 = nullptr;
    ScriptingClass* rect = nullptr;
    ScriptingClass* rectOffset = nullptr;
    ScriptingClass* quaternion = nullptr;
    ScriptingClass* matrix4x4 = nullptr;
    ScriptingClass* bounds = nullptr;
    ScriptingClass* color = nullptr;
    ScriptingClass* color32 = nullptr;
    ScriptingClass* layerMask = nullptr;
    ScriptingClass* renderTexture = nullptr;
    ScriptingClass* animationCurve = nullptr;
    ScriptingClass* gradient = nullptr;
    ScriptingClass* guiStyle = nullptr;
    ScriptingClass* serializeField = nullptr;
    ScriptingClass* serializePrivateVariables = nullptr;
    ScriptingClass* iSerializationCallbackReceiver = nullptr;
    ScriptingClass* waitForSeconds = nullptr;
    ScriptingClass* waitForFixedUpdate = nullptr;
    ScriptingClass* waitForEndOfFrame = nullptr;
    ScriptingClass* coroutine = nullptr;
    ScriptingClass* www = nullptr;
    ScriptingClass* asyncOperation = nullptr;
    ScriptingClass* collision = nullptr;
    ScriptingClass* collision2D = nullptr;
    ScriptingClass* rpc = nullptr;
    ScriptingClass* bitStream = nullptr;
    ScriptingClass* networkMessageInfo = nullptr;
    ScriptingClass* imageEffectOpaque = nullptr;
    ScriptingClass* imageEffectTransformsToLDR = nullptr;
    ScriptingClass* iEnumerator = nullptr;
    ScriptingClass* systemObject = nullptr;
    ScriptingClass* multicastDelegate = nullptr;
    ScriptingClass* boolean = nullptr;
    ScriptingClass* int32 = nullptr;
    ScriptingClass* single = nullptr;
    ScriptingClass* doubleClass = nullptr;
    ScriptingClass* singleArray = nullptr;

    ScriptingMethod* onBeforeSerialize = nullptr;
    ScriptingMethod* onAfterDeserialize = nullptr;
    ScriptingMethod* moveNext = nullptr;
    ScriptingMethod* getCurrent = nullptr;
    ScriptingMethod* invokeMember = nullptr;
    ScriptingMethod* beginGUI = nullptr;
    ScriptingMethod* endGUI = nullptr;
    ScriptingMethod* getRequiredComponents = nullptr;
    StackTraceMethods stackTrace;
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
    void FillCommonTable();
    const ScriptingCommonClasses& GetCommonClasses() const { return m_CommonClasses; }
    const StackTraceMethods& GetStackTraceMethods() const { return m_CommonClasses.stackTrace; }

    // Each class ID's managed class is the engine class of its name, else its nearest base class's.
    virtual void RebuildClassIDTable();
    // Null out of range and where no class stands for the ID.
    ScriptingClass* GetCommonClass(int32_t classID) const;
    const ClassIDTable& GetClassIDTable() const { return m_ClassIDTable; }
    // The classes whose names are engine class names, with those class IDs.
    const ExactClassTable& GetExactClassTable() const { return m_ExactClassTable; }

    const ScriptSet& GetScripts() const { return m_Scripts; }
    // Whoever changes the set keeps it sorted and without duplicates (NormalizeScripts).
    ScriptSet& GetScripts() { return m_Scripts; }
    void AddScript(int32_t instanceID);
    void NormalizeScripts();

private:
    ScriptingClass* FindEngineScriptingClass(const char* name) const;

    ScriptSet m_Scripts;
    ScriptingCommonClasses m_CommonClasses;
    ClassIDTable m_ClassIDTable;
    ExactClassTable m_ExactClassTable;
};

// The manager in global manager slot 5; null while there is none or it is not a scripting manager.
ScriptingManager* GetScriptingManagerPtr();

// The engine class ID a managed class stands for: its own name's, else its nearest base class's;
// script classes give the script component's. -1 outside the engine's object hierarchy.
int32_t ScriptingClassToClassID(ScriptingClass* klass);

} // namespace Orvex
