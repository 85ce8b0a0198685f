// Runtime/Managed/ScriptBehaviour.h
#pragma once
// The engine component that carries one script instance: it binds the instance to its class's
// shared method table, drives its life-cycle messages and update lists, and transfers its own and
// its script's serialized fields.
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Managed/CoroutineList.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

namespace SoundKit {
class DSP;
} // namespace SoundKit

class AudioCustomFilter;
class GUILayoutCache;
class ObjectGUIState;
class RenderTexture;
struct ModuleAreaDoors;
class ScriptAsset;
struct Coroutine;
struct MessagePayload;
struct ScriptAssetCache;
struct ScriptingArray;
struct ScriptingClass;
struct ScriptingMethod;
struct ScriptingObject;

class ScriptBehaviour : public Behaviour {
public:
    // The object model, below this area, names the class by the same ID.
    static constexpr int32_t kClassID = Object::kScriptBehaviourClassID;

    ScriptBehaviour(MemLabelId label, ObjectCreationMode mode);
    // Releases the instance and the coroutines under the loaded-object map lock.
    ~ScriptBehaviour() override;

    bool MainThreadCleanup() override;
    void OnLoaded(int32_t awakeMode) override;
    // Invokes the script's Reset while the world is not playing.
    void ResetAfterAdd() override;
    // The game object's name, else the component's own.
    const char* GetName() const override;
    void SetName(const char* name) override;
    int32_t GetClassID() const override { return kClassID; }
    // Each script class has a serialized layout of its own.
    bool IsScriptComponent() const override { return true; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    uint32_t GetMessageInterest() override;
    void PrepareForDestruction() override;
    bool IsDestructionStarted() const override { return m_Destroying != 0; }
    // Stops every coroutine, then leaves the managers.
    void Deactivate(int32_t deactivateMode) override;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // One GUI pass; answers whether the pass's event was used. The GUI calls it for every listed
    // component, with layout type 0 for those that do not use the GUI layout.
    virtual bool DispatchOnGUI(int32_t layoutType, int32_t skinMode);
    // The component's control IDs, made at first use.
    ObjectGUIState& GetObjectGUIState();
    BehaviourListNode& GetGUINode() { return m_GUINode; }

    // Binding to a script. A given instance is bound as it is; without one a new instance is made
    // and constructed.
    void SetScript(PPtr<ScriptAsset> script, ScriptingObject* instance);
    void SetClass(ScriptingClass* klass, ScriptingObject* instance);
    // Cloning binds a copy to its source's script asset, else to its source's class.
    void CopyScriptFrom(const ScriptBehaviour& other);
    void ReplaceScript(ScriptingClass* klass, ScriptingObject* instance);
    void RebuildScriptInstance(ScriptingClass* klass, ScriptingObject* instance, ScriptAsset* script);
    void ReleaseScriptInstance();
    // The bound class; without one, and while the world plays, the missing-script warning.
    ScriptingClass* CheckScriptPresent();

    PPtr<ScriptAsset> GetScript() const { return m_Script; }
    // The script asset's execution order; 0 without a script asset.
    int32_t GetExecutionOrder() const;
    // Null without a cache.
    ScriptingClass* GetClass() const;
    const ScriptAssetCache* GetScriptCache() const { return m_ScriptCache; }
    // The cache's script type; -1 without a cache.
    int32_t GetScriptKind() const;
    // "Namespace.Class" or "Class"; empty when neither the script asset nor the cache names one.
    EngineString GetScriptFullClassName() const;
    EngineString GetScriptClassName() const;

    // The bound managed object, null when none.
    ScriptingObject* GetInstance() const { return GetCachedScriptingObject(); }
    // Null without a method table and for a slot outside it.
    ScriptingMethod* GetMethod(int32_t slot) const;
    bool HasMethodTable() const { return m_Methods != nullptr; }
    CoroutineList& GetActiveCoroutines() { return m_ActiveCoroutines; }
    // The bound instance still refers to this component: no script call destroyed it.
    bool IsAlive() const;
    // Every script call may destroy the component; the instance, held in a local across the call,
    // tells whether it survived without touching the component's memory.
    static bool IsInstanceAlive(ScriptingObject* instance);

    // Without arguments, the exception logged against this component; false after one.
    bool InvokeMethod(ScriptingMethod* method);
    void CallAwake();
    void CallStartMethods();
    void CallUpdateMethod(int32_t slot);
    // For a script object made from code: reset, then loaded with mode 4.
    void FinishCreateInstance();
    bool IsAwakeCalled() const { return m_AwakeCalled != 0; }
    bool IsStartCalled() const { return m_StartCalled != 0; }

    bool CanHandleMessage(int32_t messageID) const;
    void HandleMessage(int32_t messageID, const MessagePayload& payload);
    // The exception is logged; an enumerator result starts a coroutine, answered here.
    Coroutine* CallMethod(ScriptingMethod* method, ScriptingObject* argument);
    // Logs nothing of an exception, which comes back in the slot.
    ScriptingObject* CallMethodWithArgument(ScriptingMethod* method, ScriptingObject* argument,
                                            ScriptingObject** exception);
    // An instance method of the class or its bases; null without an instance.
    ScriptingMethod* FindMethod(const char* name) const;
    // A parameterless method of that name; false when there is none.
    bool CallMethodByName(const char* name);
    void CallOnRenderObject();
    void RenderImage(ScriptingObject* source, ScriptingObject* destination);
    void RegisterImageEffectAndAudioFilter();
    // The filter's DSP, made on first use; null without audio, filter method or active game object.
    SoundKit::DSP* GetOrCreateAudioFilterDSP();
    SoundKit::DSP* GetAudioFilterDSP();
    void UpdateAudioFilterState(bool bypass);
    // Before an unused script object is unloaded; answers whether the component survived.
    bool NotifyUnload();
    void SetUseGUILayout(bool use) { m_UseGUILayout = use ? 1 : 0; }
    bool GetUseGUILayout() const { return m_UseGUILayout != 0; }

    // The camera's image-filter callback.
    static void RenderImageCallback(Component& component, RenderTexture* source, RenderTexture* destination);
    // The required-component attribute's classes of a script class, null when none.
    static ScriptingArray* GetRequiredComponents(ScriptingClass* klass);

    // The class start-up: the message handler with its check, the stored field renames, the
    // animation binding, and the object model's hooks for script execution order and cloning.
    static void InitializeClass();
    // Takes the hooks back and frees the animation binding.
    static void CleanupClass();
    // The door InitializeClass fills.
    static const ModuleAreaDoors& GetDoors();

private:
    template <class TransferFunction>
    void TransferOwnFields(TransferFunction& transfer);
    ScriptAssetCache* AcquireScriptCache(ScriptingClass* cacheClass, const ScriptAsset* script, bool isEditorScript);
    template <class TransferFunction>
    void TransferInstanceFields(TransferFunction& transfer);
    void AddToManagers();
    // Whether the script's messages run now: while the world plays, and always for a class whose
    // cache runs in edit mode, so that tools that author objects do not play them.
    bool RunsMessages() const;
    // The messages of a load; false when they destroyed the component.
    bool SendLoadMessages(ScriptingObject* instance, int32_t awakeMode);
    // The bound instance once the start methods have run; null without one or when they destroyed it.
    ScriptingObject* GetInstanceAfterStart();
    bool HasStartMethods() const;
    void UnlinkAllNodes();
    bool IsGameObjectActive() const;
    void RemoveImageEffect();
    void InvokeIfFilled(int32_t slot);

    PPtr<ScriptAsset> m_Script;
    EngineString m_Name;
    ScriptAssetCache* m_ScriptCache = nullptr;
    // The cache's method table, set only while an instance of a usable class is bound.
    ScriptingMethod* const* m_Methods = nullptr;
    size_t m_MethodCount = 0;
    CoroutineList m_ActiveCoroutines;
    BehaviourListNode m_UpdateNode{this};
    BehaviourListNode m_FixedUpdateNode{this};
    BehaviourListNode m_LateUpdateNode{this};
    BehaviourListNode m_GUINode{this};
    BehaviourListNode m_RenderObjectNode{this};
    GUILayoutCache* m_GUILayoutCache = nullptr;
    ObjectGUIState* m_ObjectGUIState = nullptr;
    uint8_t m_AwakeCalled = 0;
    uint8_t m_StartCalled = 0;
    uint8_t m_UseGUILayout = 1;
    uint8_t m_Destroying = 0;
    AudioCustomFilter* m_AudioCustomFilter = nullptr;
};

ORVEX_DECLARE_CLASS(ScriptBehaviour)

} // namespace Orvex
