/*
 * Binds a native component to an instance of its script class and turns engine events into calls
 * on that instance. SetScript and SetClass lead through ReplaceScript to RebuildScriptInstance,
 * which takes a reference on the shared class cache, borrows its method table and binds the script
 * object. Loading and adding to the managers then wake and enable the script, updates run its
 * start methods first, and removal and destruction send the closing messages. Script code may
 * destroy the component during a call, so the code after such a call asks the script object
 * whether the component still exists before it touches a member.
 */
#include "Runtime/Managed/ScriptBehaviour.h"

#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/IMGUI/GUILayoutCache.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/Managed/Coroutine.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptFieldTransfer.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingStackTrace.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

namespace {

// Called after the animation system wrote the component's properties.
constexpr int32_t kDidAnimateAwakeMode = 16;
constexpr int32_t kCreatedFromCodeAwakeMode = 4;
// Due at once, ahead of calls due later, at the next start-of-frame, fixed-step or after-update point.
constexpr float kStartMethodsDelay = -10.0f;
constexpr int32_t kStartMethodsRunMode = DelayedCallManager::kRunFixedStep |
                                         DelayedCallManager::kRunAfterUpdate |
                                         DelayedCallManager::kRunStartOfFrame;
constexpr uint32_t kNameMetaFlags = 1;

// Ties the message to the object through its instance ID; there is no source file or line to give.
void ReportAgainst(const Object& object, const std::string& message, uint32_t mode) {
    ReportLogMessage(message.c_str(), 0, "", 0, mode, object.GetInstanceID(), 0);
}

// The cast gives null for a null object, so a call that finds no component does nothing. When an
// update has already run the start methods, CallStartMethods returns at once.
void CallStartMethodsDelayed(Object* object, void*) {
    ScriptBehaviour* component = dynamic_cast<ScriptBehaviour*>(object);
    if (component != nullptr)
        component->CallStartMethods();
}

// Under the loaded-object map lock: never loads, so it is safe on the loading thread. False when
// the reference names no loaded script asset.
template <class Read>
bool ReadLoadedScriptAsset(int32_t instanceID, Read&& read, EngineString& text) {
    // The text is copied while the lock is held, because the asset may go away once it is
    // released; after that the pointer is only compared with null.
    LockObjectIDMapMutex();
    const ScriptAsset* script = dynamic_cast<const ScriptAsset*>(FindObjectInIDMapLocked(instanceID));
    if (script != nullptr)
        text = read(*script);
    UnlockObjectIDMapMutex();
    return script != nullptr;
}

EngineString ToEngineString(const char* text) {
    return text != nullptr ? EngineString(text) : EngineString();
}

ScriptAsset* ResolveScriptAssetThreadSafe(PPtr<ScriptAsset> script) {
    return dynamic_cast<ScriptAsset*>(InstanceIDToObjectThreadSafe(script.GetInstanceID()));
}

} // namespace

ScriptBehaviour::ScriptBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

// Repeats what MainThreadCleanup may have done already. That is harmless because the earlier run
// left null pointers behind: deleting null does nothing, and neither does releasing a null cache.
ScriptBehaviour::~ScriptBehaviour() {
    LockObjectIDMapMutex();
    ReleaseScriptInstance();
    StopAllCoroutines(*this);
    UnlockObjectIDMapMutex();
    delete m_GUILayoutCache;
    m_GUILayoutCache = nullptr;
    delete m_ObjectGUIState;
    m_ObjectGUIState = nullptr;
    // Nothing else owns the filter when the main-thread clean-up did not run.
    delete m_AudioCustomFilter;
    m_AudioCustomFilter = nullptr;
    UnlinkAllNodes();
}

bool ScriptBehaviour::MainThreadCleanup() {
    UnlinkAllNodes();
    delete m_AudioCustomFilter;
    m_AudioCustomFilter = nullptr;
    // The method table belongs to the cache.
    m_Methods = nullptr;
    // With the count at 0, GetMethod answers null for every slot, so no message can reach the
    // table after the cache is released.
    m_MethodCount = 0;
    Release(m_ScriptCache);
    m_ScriptCache = nullptr;
    Behaviour::MainThreadCleanup();
    return true;
}

// Binding ----------------------------------------------------------------------------------------

void ScriptBehaviour::SetScript(PPtr<ScriptAsset> script, ScriptingObject* instance) {
    // Setting the same reference again keeps the instance and its field values; only the check for
    // a missing class runs.
    if (script.GetInstanceID() == m_Script.GetInstanceID()) {
        CheckScriptPresent();
        return;
    }
    // Stored before the rebuild, which resolves the asset from this member and not from the
    // argument.
    m_Script = script;
    ScriptAsset* asset = ResolveScriptAssetThreadSafe(script);
    ReplaceScript(asset != nullptr ? asset->GetScriptClass() : nullptr, instance);
}

// A class with a usable script asset goes through SetScript, so that the reference to the asset is
// stored and serialized. A class without an asset is bound directly and leaves the stored
// reference as it was.
void ScriptBehaviour::SetClass(ScriptingClass* klass, ScriptingObject* instance) {
    if (klass == nullptr) {
        CheckScriptPresent();
        return;
    }
    ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptAsset* script = manager != nullptr ? FindScriptByClass(manager->GetScripts(), klass) : nullptr;
    if (script != nullptr) {
        const char* className = ScriptingClassGetName(klass);
        if (!IsValidScriptType(script->GetScriptType())) {
            ReportAgainst(
                *this,
                Format("Instance of %s couldn't be created. The the script class needs to derive from "
                       "ScriptableObject.",
                       className),
                kLogError);
        } else if (script->GetScriptClass() != nullptr) {
            SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), instance);
            return;
        } else {
            ReportAgainst(
                *this,
                Format("Instance of %s couldn't be created. All script needs to successfully compile first!",
                       className),
                kLogError);
        }
    }
    ReplaceScript(klass, instance);
}

void ScriptBehaviour::CopyScriptFrom(const ScriptBehaviour& other) {
    // A reference that leads to no script asset cannot be shared, so the other component's class
    // is used. If that is null too, SetClass only checks for the missing script and changes
    // nothing.
    if (dynamic_cast<ScriptAsset*>(ResolvePPtr(other.m_Script.GetInstanceID())) != nullptr)
        SetScript(other.m_Script, nullptr);
    else
        SetClass(other.GetClass(), nullptr);
}

// A component in use leaves the managers while the old instance and method table are still there,
// because its disable messages need them. It joins again afterwards with the new table, which
// decides the lists it enters.
void ScriptBehaviour::ReplaceScript(ScriptingClass* klass, ScriptingObject* instance) {
    const bool added = IsActiveAndEnabled();
    if (added) {
        ScriptingObject* previous = GetInstance();
        RemoveFromManager();
        // The disable message may have destroyed this component, so the test goes through the old
        // script object and nothing more is touched when it fails.
        if (previous != nullptr && !IsInstanceAlive(previous))
            return;
    }
    RebuildScriptInstance(klass, instance, ResolveScriptAssetThreadSafe(m_Script));
    if (added)
        AddToManager();
}

void ScriptBehaviour::RebuildScriptInstance(ScriptingClass* klass, ScriptingObject* instance,
                                            ScriptAsset* script) {
    // The old instance is unbound and its cache released first, so each early return below leaves
    // a component with no instance and no methods.
    ReleaseScriptInstance();
    // The cache does not use the editor flag; a class given without a script asset passes it set.
    ScriptingClass* cacheClass = script != nullptr ? script->GetScriptClass() : klass;
    const bool isEditorScript = script == nullptr || script->IsEditorScript();
    // Comes with a reference for this component, which ReleaseScriptInstance or MainThreadCleanup
    // gives back.
    m_ScriptCache = AcquireScriptCache(cacheClass, script, isEditorScript);
    if (m_ScriptCache == nullptr)
        return;
    // An unusable class gets neither methods nor an instance, playing or not; only the warning
    // waits for the world to play.
    if (!IsValidScriptType(m_ScriptCache->scriptType)) {
        if (IsWorldPlaying()) {
            const EngineString name = GetScriptFullClassName();
            ReportAgainst(
                *this,
                GetScriptLoadErrorMessage(m_ScriptCache->scriptType, name.empty() ? "Unknown" : name.c_str()),
                kLogWarning);
        }
        return;
    }
    ScriptingObject* bound = instance != nullptr ? instance : ScriptingObjectNew(m_ScriptCache->klass);
    if (bound == nullptr) {
        if (IsWorldPlaying()) {
            ReportAgainst(*this,
                          Format("The script behaviour '%s' could not be instantiated!",
                                 GetScriptFullClassName().c_str()),
                          kLogWarning);
        }
        return;
    }
    // Borrowed from the cache's array, so it is valid only while m_ScriptCache is held; the three
    // members are set and cleared together.
    m_Methods = m_ScriptCache->methods.data();
    m_MethodCount = m_ScriptCache->methods.size();
    // A new instance is bound before its constructor runs, so that the constructor reaches its
    // component; a given one is bound as it is.
    BindScriptingObject(bound, this);
    if (instance != nullptr)
        return;
    // An exception in the constructor is logged, but the instance stays bound and the component
    // goes on with it.
    ScriptingObject* exception = nullptr;
    ScriptingObjectInvokeConstructor(bound, &exception);
    // The constructor may have destroyed the component. Its instance ID is read only while it is
    // alive; otherwise 0 is logged.
    if (exception != nullptr)
        LogScriptingException(exception, IsInstanceAlive(bound) ? GetInstanceID() : 0, "");
}

// The script asset's own cache is its class's and is shared as it is, with no look-up by the
// class's name for every instance of a list's row; only on the main thread, where the asset's
// cache is replaced.
ScriptAssetCache* ScriptBehaviour::AcquireScriptCache(ScriptingClass* cacheClass, const ScriptAsset* script,
                                                      bool isEditorScript) {
    if (script != nullptr && script->GetScriptCache() != nullptr && Thread::IsMainThread()) {
        ScriptAssetCache* shared = script->ShareScriptCache();
        // The caller owns one reference on either path: it is added here for the asset's shared
        // cache, and CreateScriptAssetCache takes it in the other case.
        AddRef(shared);
        return shared;
    }
    return CreateScriptAssetCache(cacheClass, isEditorScript, this);
}

// The table pointer is cleared before the release, since the last holder's release destroys the
// cache and the table with it. A second run finds only nulls.
void ScriptBehaviour::ReleaseScriptInstance() {
    SetCachedScriptingObject(nullptr);
    m_Methods = nullptr;
    m_MethodCount = 0;
    Release(m_ScriptCache);
    m_ScriptCache = nullptr;
}

ScriptingClass* ScriptBehaviour::CheckScriptPresent() {
    ScriptingClass* klass = GetClass();
    if (klass == nullptr && IsWorldPlaying())
        ReportAgainst(*this, "The referenced script on this Behaviour is missing!", kLogWarning);
    return klass;
}

ScriptingClass* ScriptBehaviour::GetClass() const {
    return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr;
}

int32_t ScriptBehaviour::GetScriptKind() const {
    return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : kScriptTypeNotBuilt;
}

// The loaded asset's name wins, even when it is empty. Otherwise the name is built from the class:
// namespace "Game" and class "Door" give "Game.Door", and with no namespace the result is "Door".
// Without a class it is empty.
EngineString ScriptBehaviour::GetScriptFullClassName() const {
    EngineString name;
    if (ReadLoadedScriptAsset(
            m_Script.GetInstanceID(), [](const ScriptAsset& script) { return script.GetFullClassName(); },
            name))
        return name;
    ScriptingClass* klass = GetClass();
    if (klass == nullptr)
        return name;
    const EngineString nameSpace = ToEngineString(ScriptingClassGetNamespace(klass));
    name = ToEngineString(ScriptingClassGetName(klass));
    return nameSpace.empty() ? name : nameSpace + "." + name;
}

EngineString ScriptBehaviour::GetScriptClassName() const {
    EngineString name;
    if (ReadLoadedScriptAsset(
            m_Script.GetInstanceID(), [](const ScriptAsset& script) { return script.GetScriptClassName(); },
            name))
        return name;
    ScriptingClass* klass = GetClass();
    return klass != nullptr ? ToEngineString(ScriptingClassGetName(klass)) : name;
}

ScriptingMethod* ScriptBehaviour::GetMethod(int32_t slot) const {
    // The sign is tested before the cast, because -1 would turn into the largest size_t value. A
    // slot inside the table may still hold null when the class lacks that method.
    return slot >= 0 && static_cast<size_t>(slot) < m_MethodCount ? m_Methods[slot] : nullptr;
}

// Checks the link in both directions: the component has an instance, and that instance points back
// to this very component.
bool ScriptBehaviour::IsAlive() const {
    ScriptingObject* instance = GetInstance();
    return instance != nullptr && ScriptingObjectGetCachedPtr(instance) == this;
}

// Transfer ---------------------------------------------------------------------------------------

template <class TransferFunction>
void ScriptBehaviour::TransferOwnFields(TransferFunction& transfer) {
    // The base fields, script reference, name and script fields pass in this order in every kind
    // of transfer, so a reader meets them as the writer left them.
    Behaviour::Transfer(transfer);
    // A reading pass reads the reference beside the stored one, so that binding sees the change.
    PPtr<ScriptAsset> script = m_Script;
    transfer.Transfer(transfer.IsReading() ? script : m_Script, "m_Script", kMetaNone);
    transfer.Transfer(m_Name, "m_Name", kNameMetaFlags);
    // Binding must come before the script fields, which are read into the instance that SetScript
    // creates. An unchanged reference keeps the present instance, and the fields are read over it.
    if (transfer.IsReading())
        SetScript(script, nullptr);
    TransferInstanceFields(transfer);
}

template <class TransferFunction>
void ScriptBehaviour::TransferInstanceFields(TransferFunction& transfer) {
    // A missing or unusable class has no instance, so its script fields are left out of the
    // transfer.
    if (ScriptingObject* instance = GetInstance())
        TransferScriptFields(transfer, instance, GetClass(), m_ScriptCache);
}

void ScriptBehaviour::TransferWrite(BinaryTransferWriter& transfer) {
    TransferOwnFields(transfer);
}

void ScriptBehaviour::TransferRead(BinaryTransferReader& transfer) {
    TransferOwnFields(transfer);
}

void ScriptBehaviour::TransferRemap(RemapPPtrTransfer& transfer) {
    TransferOwnFields(transfer);
}

void ScriptBehaviour::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "ScriptBehaviour", this, kMetaNone);
    TransferOwnFields(transfer);
    transfer.EndField();
}

// Life cycle -------------------------------------------------------------------------------------

const char* ScriptBehaviour::GetName() const {
    // The own name counts only without a game object; SetName makes the same choice, so a
    // component on a game object renames that object.
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->GetName() : m_Name.c_str();
}

void ScriptBehaviour::SetName(const char* name) {
    if (GameObject* gameObject = GetGameObject())
        gameObject->SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

// Having no game object counts as inactive, which also keeps CallUpdateMethod from sending updates
// to a script object.
bool ScriptBehaviour::IsGameObjectActive() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

// True means that no exception was thrown, not that the component survived. After the call only
// the local invocation is read, so returning is possible even when the script destroyed this
// component; callers then test the instance.
bool ScriptBehaviour::InvokeMethod(ScriptingMethod* method) {
    ScriptingInvocationNoArgs invocation(method);
    invocation.SetObject(GetInstance());
    invocation.SetLogContext(GetInstanceID());
    invocation.InvokeDefault();
    return invocation.GetException() == nullptr;
}

void ScriptBehaviour::InvokeIfFilled(int32_t slot) {
    if (ScriptingMethod* method = GetMethod(slot))
        InvokeMethod(method);
}

void ScriptBehaviour::CallAwake() {
    // Set before the call, so that an Awake which adds the component to the managers again does
    // not run twice. It is set without an Awake method too, since the disable and destroy messages
    // are sent only after it.
    m_AwakeCalled = 1;
    ScriptingMethod* awake = GetMethod(kAwakeSlot);
    if (awake == nullptr)
        return;
    ScriptingObject* instance = GetInstance();
    // An Awake that throws disables the component, provided that it still exists.
    if (!InvokeMethod(awake) && IsInstanceAlive(instance))
        SetEnabled(false);
}

void ScriptBehaviour::CallStartMethods() {
    if (m_StartCalled != 0)
        return;
    // Set before any script code runs, so that the delayed call and an update reached from inside
    // a start method cannot run them again.
    m_StartCalled = 1;
    ScriptingObject* instance = GetInstance();
    // The coroutine slots are read because a Main or Start that is a coroutine is found only
    // there. Main goes first.
    if (ScriptingMethod* main = GetMethod(kCoroutineMainSlot)) {
        CallMethod(main, nullptr);
        // Main may have destroyed the component.
        if (!IsInstanceAlive(instance))
            return;
    }
    if (ScriptingMethod* start = GetMethod(kCoroutineStartSlot))
        CallMethod(start, nullptr);
}

// Reads nothing from the component, only the script object's pointer back to it, so it can be
// asked after the component is gone. Callers pass an instance they know is not null.
bool ScriptBehaviour::IsInstanceAlive(ScriptingObject* instance) {
    return ScriptingObjectGetCachedPtr(instance) != nullptr;
}

// Makes the start methods run ahead of the first update of any kind. Null means that there is no
// instance or that a start method destroyed the component, and the caller must then stop.
ScriptingObject* ScriptBehaviour::GetInstanceAfterStart() {
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr || m_StartCalled != 0)
        return instance;
    CallStartMethods();
    return IsInstanceAlive(instance) ? instance : nullptr;
}

void ScriptBehaviour::CallUpdateMethod(int32_t slot) {
    ScriptingObject* instance = GetInstanceAfterStart();
    if (instance == nullptr)
        return;
    ScriptingMethod* method = GetMethod(slot);
    // Tested after the start methods, which may have deactivated the game object; in that case
    // this update is dropped.
    if (method == nullptr || !IsGameObjectActive())
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.SetObject(instance);
    invocation.SetLogContext(GetInstanceID());
    invocation.InvokeDefault();
}

void ScriptBehaviour::Update() {
    CallUpdateMethod(kUpdateSlot);
}

void ScriptBehaviour::FixedUpdate() {
    CallUpdateMethod(kFixedUpdateSlot);
}

void ScriptBehaviour::LateUpdate() {
    CallUpdateMethod(kLateUpdateSlot);
}

void ScriptBehaviour::OnLoaded(int32_t awakeMode) {
    if (GameObject* gameObject = GetGameObject())
        gameObject->RecomputeMessageInterest();
    ScriptingObject* instance = GetInstance();
    // A false result means that a script message destroyed the component, so the base class must
    // not be called on it.
    if (instance != nullptr && RunsMessages() && !SendLoadMessages(instance, awakeMode))
        return;
    Behaviour::OnLoaded(awakeMode);
}

// An enabled component on an active game object wakes as it is added to the managers.
bool ScriptBehaviour::SendLoadMessages(ScriptingObject* instance, int32_t awakeMode) {
    // The mode is tested as a bit: 16 passes, while 4, used for creation from code, does not.
    if ((awakeMode & kDidAnimateAwakeMode) != 0 && IsGameObjectActive()) {
        InvokeIfFilled(kDidApplyAnimationPropertiesSlot);
        if (!IsInstanceAlive(instance))
            return false;
    }
    // What remains for this function is a component not yet awake that the managers will not wake
    // now, such as a disabled one on an active game object. On an inactive object it stays asleep
    // until a later call.
    if (m_AwakeCalled != 0 || (GetEnabled() && IsGameObjectActive()))
        return true;
    const bool objectScript = GetScriptKind() == kScriptTypeScriptableObject;
    if (IsGameObjectActive() || objectScript) {
        CallAwake();
        if (!IsInstanceAlive(instance))
            return false;
    }
    // A script object gets its enable message right after Awake and only once, because the awake
    // flag ends later passes above.
    if (objectScript)
        InvokeIfFilled(kEnableSlot);
    return IsInstanceAlive(instance);
}

bool ScriptBehaviour::RunsMessages() const {
    return IsWorldPlaying() || (m_ScriptCache != nullptr && m_ScriptCache->runInEditMode);
}

void ScriptBehaviour::ResetAfterAdd() {
    if (!IsWorldPlaying())
        CallMethodByName("Reset");
}

void ScriptBehaviour::FinishCreateInstance() {
    ScriptingObject* instance = GetInstance();
    // The native defaults come first, then the script's own Reset when the world is not playing.
    // That method may destroy the component, so loading goes on only if a former instance is still
    // alive.
    Reset();
    ResetAfterAdd();
    if (instance != nullptr && !IsInstanceAlive(instance))
        return;
    OnLoaded(kCreatedFromCodeAwakeMode);
}

int32_t ScriptBehaviour::GetExecutionOrder() const {
    // A component whose reference gives no script asset runs at order 0.
    const ScriptAsset* script = PPtr<ScriptAsset>::Resolve(m_Script.GetInstanceID());
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

void ScriptBehaviour::AddToManagers() {
    const int32_t order = GetExecutionOrder();
    struct UpdateList {
        int32_t slot;
        BaseBehaviourManager* manager;
        BehaviourListNode& node;
    };
    const UpdateList lists[] = {
        {kUpdateSlot, GetBehaviourManager(), m_UpdateNode},
        {kFixedUpdateSlot, GetFixedBehaviourManager(), m_FixedUpdateNode},
        {kLateUpdateSlot, GetLateBehaviourManager(), m_LateUpdateNode},
    };
    // A component joins only the lists whose method it has: a script with Update alone enters one
    // of the three and costs nothing in the others. The execution order applies here, not to the
    // render-object and GUI lists below.
    for (const UpdateList& list : lists) {
        if (GetMethod(list.slot) != nullptr && list.manager != nullptr)
            list.manager->AddBehaviour(list.node, order);
    }
    if (GetMethod(kRenderObjectSlot) != nullptr)
        GetRenderObjectScripts().Append(m_RenderObjectNode);
    if (GetMethod(kGUISlot) != nullptr)
        GetGUIScripts().Append(m_GUINode);
}

bool ScriptBehaviour::HasStartMethods() const {
    return GetMethod(kCoroutineStartSlot) != nullptr || GetMethod(kCoroutineMainSlot) != nullptr;
}

void ScriptBehaviour::AddToManager() {
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr || !RunsMessages())
        return;
    // Covers scripts that have a Start but no update method to trigger it. Whichever comes first,
    // this call or an update, runs the start methods, and the other finds the flag set.
    if (HasStartMethods()) {
        if (DelayedCallManager* delayed = GetDelayedCallManager())
            delayed->CallDelayed(&CallStartMethodsDelayed, PPtr<Object>(GetInstanceID()), kStartMethodsDelay,
                                 nullptr, 0.0f, nullptr, kStartMethodsRunMode);
    }
    AddToManagers();
    if (m_AwakeCalled == 0) {
        CallAwake();
        // Awake may have destroyed the component, or disabled it, as an exception does. In both
        // cases the enable message and the filter registration are left out.
        if (!IsInstanceAlive(instance) || !GetEnabled())
            return;
    }
    if (ScriptingMethod* enable = GetMethod(kEnableSlot)) {
        if (IsGameObjectActive())
            InvokeMethod(enable);
        if (!IsInstanceAlive(instance) || !GetEnabled())
            return;
    }
    RegisterImageEffectAndAudioFilter();
}

void ScriptBehaviour::RemoveFromManager() {
    // Unlinked first, so that no list can reach the component while its disable messages run, and
    // also when it has no instance.
    UnlinkAllNodes();
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    if (GetMethod(kRenderImageSlot) != nullptr)
        RemoveImageEffect();
    // Disable messages go only to a script that was woken. Each may destroy the component, hence
    // the test after each one.
    if (m_AwakeCalled != 0) {
        InvokeIfFilled(kDisableSlot);
        if (!IsInstanceAlive(instance))
            return;
        InvokeIfFilled(kDisableInternalSlot);
        if (!IsInstanceAlive(instance))
            return;
    }
    // Drops a start call that is still waiting. If the component is added again before it started,
    // AddToManager queues a new one.
    if (HasStartMethods()) {
        if (DelayedCallManager* delayed = GetDelayedCallManager())
            delayed->CancelCallDelayed(PPtr<Object>(GetInstanceID()), &CallStartMethodsDelayed, nullptr,
                                       nullptr);
    }
    UpdateAudioFilterState(true);
}

void ScriptBehaviour::Deactivate(int32_t deactivateMode) {
    StopAllCoroutines(*this);
    Behaviour::Deactivate(deactivateMode);
}

void ScriptBehaviour::PrepareForDestruction() {
    // Reached when a message sent below destroys the same component again; the second request is
    // reported and dropped, so the closing messages are not repeated.
    if (m_Destroying != 0) {
        ReportAgainst(*this,
                      "DestroyImmediate should not be called on the same game object when destroying a "
                      "ScriptBehaviour",
                      kLogError);
        return;
    }
    m_Destroying = 1;
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr || m_AwakeCalled == 0)
        return;
    // A script object got its enable message while loading, so the matching disable messages are
    // sent here; for a behaviour RemoveFromManager sends them. The destroy message comes last.
    if (GetScriptKind() == kScriptTypeScriptableObject) {
        InvokeIfFilled(kDisableSlot);
        if (!IsInstanceAlive(instance))
            return;
        InvokeIfFilled(kDisableInternalSlot);
        if (!IsInstanceAlive(instance))
            return;
    }
    InvokeIfFilled(kDestroySlot);
}

// Runs several times in a component's life, on removal, clean-up and destruction, so nodes that
// are in no list are normal here.
void ScriptBehaviour::UnlinkAllNodes() {
    m_UpdateNode.Unlink();
    m_FixedUpdateNode.Unlink();
    m_LateUpdateNode.Unlink();
    m_GUINode.Unlink();
    m_RenderObjectNode.Unlink();
}

ORVEX_IMPLEMENT_CLASS(ScriptBehaviour, ScriptBehaviour::kClassID, Behaviour::kClassID,
                      &ScriptBehaviour::InitializeClass, nullptr, &ScriptBehaviour::CleanupClass)

} // namespace Orvex
