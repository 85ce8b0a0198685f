// Runtime/Managed/Coroutine.cpp
#include "Runtime/Managed/Coroutine.h"

#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/CoroutineWaitServices.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"

#include <cstring>
#include <string>

namespace Orvex {
namespace {

using Mode = DelayedCallManager::RunMode;

constexpr int32_t kNextFrameMode = Mode::kRunAfterUpdate | Mode::kWaitForNextFrame;
// A delay of 0 is due at once and waits only for its run mode.
constexpr float kNoDelay = 0.0f;
constexpr float kEndOfFrameDelay = -1.0f;

constexpr const char* kOneWaiterMessage = "Another coroutine is already waiting for this coroutine!\n"
                                          "Currently only one coroutine can wait for another coroutine!";
constexpr const char* kOperationYieldedTwiceMessage =
    "This asynchronous operation is already being yielded from another coroutine. An asynchronous operation "
    "can only be yielded once.";

const ScriptingCommonClasses& GetCommon() {
    static const ScriptingCommonClasses kNone;
    const ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->GetCommonClasses() : kNone;
}

void Log(uint32_t mode, const std::string& message, int32_t instanceID) {
    ReportLogMessage(message.c_str(), 0, "", 0, mode, instanceID, 0);
}

bool IsInstanceOf(ScriptingClass* klass, ScriptingClass* expected) {
    return expected != nullptr && ScriptingClassIsSubclassOf(klass, expected);
}

// Managed objects of the wait classes keep their native word or value in their first field.
template <typename T>
T ReadFirstField(ScriptingObject* object) {
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(object) + kManagedObjectHeaderSize, sizeof(T));
    return value;
}

void WriteFirstField(ScriptingObject* object, Coroutine* coroutine) {
    std::memcpy(reinterpret_cast<char*>(object) + kManagedObjectHeaderSize, &coroutine, sizeof(coroutine));
}

bool GameObjectIsActive(const ScriptBehaviour& owner) {
    const GameObject* gameObject = owner.GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

// A call of one of the enumerator's methods without arguments, an exception logged against the owner.
ScriptingInvocationNoArgs EnumeratorCall(const Coroutine& coroutine, ScriptingMethod* method,
                                         int32_t ownerID) {
    ScriptingInvocationNoArgs invocation(method);
    invocation.SetObject(coroutine.GetEnumerator());
    invocation.SetLogContext(ownerID);
    return invocation;
}

void FreeCoroutine(Coroutine* coroutine) {
    coroutine->listNode.Unlink();
    ORVEX_DELETE(coroutine, kMemManaged);
}

void QueueContinue(Coroutine& coroutine, float delay, int32_t mode) {
    DelayedCallManager* calls = GetDelayedCallManager();
    if (calls == nullptr)
        return;
    ++coroutine.refCount;
    calls->CallDelayed(&ContinueCoroutine, PPtr<Object>(coroutine.owner->GetInstanceID()), delay, &coroutine,
                       0.0f, &ReleaseCoroutineReference, mode);
}

// The operation gives its reference on the record back here; a stop detaches the operation first,
// so the reference is given back exactly once.
void ReleaseOperationWait(void* userData, int32_t /*code*/) {
    static_cast<Coroutine*>(userData)->waitingForOperation = false;
    ReleaseCoroutineReference(userData);
}

void StepCoroutine(Coroutine& coroutine);

void WaitForCoroutine(Coroutine& coroutine, ScriptingObject* yielded) {
    Coroutine* awaited = GetWrappedCoroutine(yielded);
    // A wrapper whose record was released stands for a coroutine that ended long ago.
    if (awaited == nullptr || awaited->done) {
        ContinueCoroutine(coroutine.owner, &coroutine);
        return;
    }
    if (awaited->waitingCoroutine != nullptr) {
        Log(kLogMessage, kOneWaiterMessage, coroutine.owner->GetInstanceID());
        return;
    }
    ++coroutine.refCount;
    awaited->waitingCoroutine = &coroutine;
    coroutine.waitingFor = awaited;
}

void WaitForDownload(Coroutine& coroutine, void* download) {
    ++coroutine.refCount;
    GetModuleInterface<CoroutineWaitServices>().WaitForDownload(download, &ContinueCoroutine,
                                                                coroutine.owner->GetInstanceID(), &coroutine,
                                                                &ReleaseCoroutineReference);
}

void WaitForOperation(Coroutine& coroutine, AsyncOperation& operation) {
    if (operation.IsDone()) {
        QueueContinue(coroutine, kNoDelay, kNextFrameMode);
        return;
    }
    if (operation.HasCompletionCallback()) {
        Log(kLogError, kOperationYieldedTwiceMessage, coroutine.owner->GetInstanceID());
        QueueContinue(coroutine, kNoDelay, kNextFrameMode);
        return;
    }
    ++coroutine.refCount;
    operation.SetCompletionCallback(&ContinueCoroutine, coroutine.owner, &coroutine, &ReleaseOperationWait);
    coroutine.waitingForOperation = true;
    // The reference on an operation whose wait already ended goes before it is replaced.
    if (coroutine.asyncOperation != nullptr)
        coroutine.asyncOperation->Release();
    coroutine.asyncOperation = &operation;
    operation.Retain();
}

void HandleYield(Coroutine& coroutine, ScriptingObject* yielded) {
    const ScriptingCommonClasses& common = GetCommon();
    ScriptingClass* klass = ScriptingObjectGetClass(yielded);
    CoroutineWaitServices& services = GetModuleInterface<CoroutineWaitServices>();
    if (IsInstanceOf(klass, common.waitForSeconds))
        QueueContinue(coroutine, ReadFirstField<float>(yielded), kNextFrameMode);
    else if (IsInstanceOf(klass, common.waitForFixedUpdate))
        QueueContinue(coroutine, kNoDelay, Mode::kRunFixedStep);
    else if (IsInstanceOf(klass, common.waitForEndOfFrame))
        QueueContinue(coroutine, kEndOfFrameDelay, Mode::kRunEndOfFrame);
    else if (IsInstanceOf(klass, common.coroutine))
        WaitForCoroutine(coroutine, yielded);
    else if (IsInstanceOf(klass, common.www)) {
        // A download without its native request cannot finish: nothing resumes the coroutine.
        if (void* download = services.GetDownload(yielded))
            WaitForDownload(coroutine, download);
    } else if (AsyncOperation* operation =
                   IsInstanceOf(klass, common.asyncOperation) ? services.GetAsyncOperation(yielded) : nullptr)
        WaitForOperation(coroutine, *operation);
    else
        QueueContinue(coroutine, kNoDelay, kNextFrameMode);
}

void ProcessCurrent(Coroutine& coroutine) {
    ScriptingObject* exception = nullptr;
    ScriptingObject* yielded =
        EnumeratorCall(coroutine, coroutine.current, coroutine.owner->GetInstanceID()).Invoke(&exception);
    if (exception != nullptr)
        return;
    if (yielded == nullptr)
        QueueContinue(coroutine, kNoDelay, kNextFrameMode);
    else
        HandleYield(coroutine, yielded);
}

void ResumeWaitingCoroutine(Coroutine& coroutine) {
    Coroutine* waiting = coroutine.waitingCoroutine;
    if (waiting == nullptr)
        return;
    waiting->waitingFor = nullptr;
    coroutine.waitingCoroutine = nullptr;
    if (waiting->owner != nullptr)
        StepCoroutine(*waiting);
    ReleaseCoroutineReference(waiting);
}

void StepCoroutine(Coroutine& coroutine) {
    ++coroutine.refCount;
    const int32_t ownerID = coroutine.owner != nullptr ? coroutine.owner->GetInstanceID() : 0;
    ScriptingObject* exception = nullptr;
    const bool movedOn =
        EnumeratorCall(coroutine, coroutine.moveNext, ownerID).InvokeReturningBool(&exception);
    const int32_t references = coroutine.refCount;
    ReleaseCoroutineReference(&coroutine);
    if (references == 1 || exception != nullptr)
        return;
    if (!movedOn)
        ResumeWaitingCoroutine(coroutine);
    else if (coroutine.owner != nullptr)
        ProcessCurrent(coroutine);
}

void StopCoroutineRecord(Coroutine& coroutine) {
    coroutine.listNode.Unlink();
    coroutine.owner = nullptr;
    if (Coroutine* awaited = coroutine.waitingFor) {
        awaited->waitingCoroutine = nullptr;
        coroutine.waitingFor = nullptr;
        ReleaseCoroutineReference(&coroutine);
    } else if (coroutine.waitingForOperation) {
        // Detached first, so that the operation can neither resume the record nor release it again.
        coroutine.asyncOperation->SetCompletionCallback(nullptr, nullptr, nullptr, nullptr);
        coroutine.waitingForOperation = false;
        ReleaseCoroutineReference(&coroutine);
    }
}

void EndCoroutine(Coroutine& coroutine) {
    coroutine.done = true;
    if (Coroutine* waiting = coroutine.waitingCoroutine) {
        coroutine.waitingCoroutine = nullptr;
        waiting->waitingFor = nullptr;
        ReleaseCoroutineReference(waiting);
    }
    if (coroutine.waitingFor != nullptr) {
        coroutine.waitingFor->waitingCoroutine = nullptr;
        coroutine.waitingFor = nullptr;
    }
    coroutine.listNode.Unlink();
    if (AsyncOperation* operation = coroutine.asyncOperation) {
        coroutine.asyncOperation = nullptr;
        operation->Release();
    }
    ScriptingGCHandleFree(coroutine.enumeratorHandle);
    coroutine.enumeratorHandle = 0;
    if (!coroutine.heldByWrapper)
        FreeCoroutine(&coroutine);
}

// The first listed record the predicate accepts.
template <class Predicate>
Coroutine* FindListed(ScriptBehaviour& owner, Predicate&& accepts) {
    Coroutine* found = nullptr;
    owner.GetActiveCoroutines().ForEach([&](Coroutine& coroutine) {
        if (found == nullptr && accepts(coroutine))
            found = &coroutine;
    });
    return found;
}

bool HasMethodNamed(const Coroutine& coroutine, const char* name) {
    return coroutine.method != nullptr && std::strcmp(ScriptingMethodGetName(coroutine.method), name) == 0;
}

int32_t MatchesMethodName(void* userData, void* name) {
    return HasMethodNamed(*static_cast<const Coroutine*>(userData), static_cast<const char*>(name)) ? 1 : 0;
}

int32_t MatchesEnumerator(void* userData, void* enumerator) {
    return static_cast<const Coroutine*>(userData)->GetEnumerator() == enumerator ? 1 : 0;
}

int32_t MatchesRecord(void* userData, void* record) {
    return userData == record ? 1 : 0;
}

void CancelContinues(ScriptBehaviour& owner, DelayedCallManager::ShouldCancelCall match, void* matchData) {
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CancelCallDelayed(PPtr<Object>(owner.GetInstanceID()), &ContinueCoroutine, match, matchData);
}

} // namespace

ScriptingObject* Coroutine::GetEnumerator() const {
    return enumeratorHandle != 0 ? ScriptingGCHandleGetTarget(enumeratorHandle) : nullptr;
}

Coroutine* CreateCoroutine(ScriptBehaviour& owner, ScriptingObject* enumerator, ScriptingMethod* method) {
    const ScriptingCommonClasses& common = GetCommon();
    ScriptingMethod* moveNext = nullptr;
    ScriptingMethod* current = nullptr;
    if (enumerator != nullptr && common.moveNext != nullptr && common.getCurrent != nullptr) {
        ScriptingObjectGetVirtualMethod(&moveNext, enumerator, common.moveNext);
        ScriptingObjectGetVirtualMethod(&current, enumerator, common.getCurrent);
    }
    if (moveNext == nullptr || current == nullptr) {
        Log(kLogMessage,
            method != nullptr ? Format("Coroutine '%s' couldn't be started!", ScriptingMethodGetName(method))
                              : std::string("Coroutine couldn't be started!"),
            owner.GetInstanceID());
        return nullptr;
    }
    Coroutine* coroutine = ORVEX_NEW(Coroutine, kMemManaged);
    coroutine->enumeratorHandle = ScriptingGCHandleNew(enumerator, kScriptingGCHandleStrong);
    coroutine->method = method;
    coroutine->moveNext = moveNext;
    coroutine->current = current;
    coroutine->owner = &owner;
    coroutine->refCount = 1;
    owner.GetActiveCoroutines().push_back(coroutine->listNode);
    StepCoroutine(*coroutine);
    const int32_t references = coroutine->refCount;
    ReleaseCoroutineReference(coroutine);
    return references >= 2 ? coroutine : nullptr;
}

Coroutine* HandleCoroutineReturnValue(ScriptBehaviour& owner, ScriptingMethod* method,
                                      ScriptingObject* returned) {
    ScriptingClass* enumeratorClass = GetCommon().iEnumerator;
    if (method == nullptr || enumeratorClass == nullptr ||
        ScriptingClassFromType(ScriptingMethodGetReturnType(method)) != enumeratorClass)
        return nullptr;
    return CreateCoroutine(owner, returned, method);
}

ScriptingObject* WrapCoroutine(Coroutine* coroutine) {
    ScriptingClass* wrapperClass = GetCommon().coroutine;
    if (coroutine == nullptr || wrapperClass == nullptr)
        return nullptr;
    ScriptingObject* wrapper = ScriptingObjectNew(wrapperClass);
    if (wrapper == nullptr)
        return nullptr;
    coroutine->heldByWrapper = true;
    WriteFirstField(wrapper, coroutine);
    return wrapper;
}

Coroutine* GetWrappedCoroutine(ScriptingObject* wrapper) {
    return ReadFirstField<Coroutine*>(wrapper);
}

ScriptingObject* StartCoroutineFromEnumerator(ScriptBehaviour& owner, ScriptingObject* enumerator) {
    if (!GameObjectIsActive(owner)) {
        Log(kLogError,
            Format("Coroutine couldn't be started because the the game object '%s' is inactive!",
                   owner.GetName()),
            owner.GetInstanceID());
        return nullptr;
    }
    return WrapCoroutine(CreateCoroutine(owner, enumerator, nullptr));
}

ScriptingObject* StartCoroutineByName(ScriptBehaviour& owner, const char* name, ScriptingObject* argument) {
    if (!GameObjectIsActive(owner)) {
        Log(kLogError,
            Format("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!", name,
                   owner.GetName()),
            owner.GetInstanceID());
        return nullptr;
    }
    ScriptingMethod* method = owner.FindMethod(name);
    if (method == nullptr) {
        Log(kLogError, Format("Coroutine '%s' couldn't be started!", name), owner.GetInstanceID());
        return nullptr;
    }
    return WrapCoroutine(owner.CallMethod(method, argument));
}

void StopCoroutineByName(ScriptBehaviour& owner, const char* name) {
    CancelContinues(owner, &MatchesMethodName, const_cast<char*>(name));
    if (Coroutine* coroutine =
            FindListed(owner, [&](const Coroutine& listed) { return HasMethodNamed(listed, name); }))
        StopCoroutineRecord(*coroutine);
}

void StopCoroutineByEnumerator(ScriptBehaviour& owner, ScriptingObject* enumerator) {
    if (enumerator == nullptr)
        return;
    CancelContinues(owner, &MatchesEnumerator, enumerator);
    if (Coroutine* coroutine =
            FindListed(owner, [&](const Coroutine& listed) { return listed.GetEnumerator() == enumerator; }))
        StopCoroutineRecord(*coroutine);
}

void StopCoroutineByRecord(ScriptBehaviour& owner, Coroutine* coroutine) {
    if (coroutine == nullptr)
        return;
    CancelContinues(owner, &MatchesRecord, coroutine);
    StopCoroutineRecord(*coroutine);
}

void StopAllCoroutines(ScriptBehaviour& owner) {
    CoroutineList& coroutines = owner.GetActiveCoroutines();
    if (coroutines.empty())
        return;
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CancelCallDelayedEither(PPtr<Object>(owner.GetInstanceID()), &ContinueCoroutine,
                                       GetModuleInterface<CoroutineWaitServices>().GetDownloadPollCallback());
    while (Coroutine* coroutine = coroutines.front())
        StopCoroutineRecord(*coroutine);
}

void ReleaseCoroutine(Coroutine* coroutine) {
    if (coroutine == nullptr || !coroutine->heldByWrapper)
        return;
    if (coroutine->refCount > 0) {
        coroutine->heldByWrapper = false;
        return;
    }
    if (coroutine->IsInList())
        Log(kLogError, "coroutine->IsInList()", 0);
    FreeCoroutine(coroutine);
}

void ReleaseWrappedCoroutine(ScriptingObject* wrapper) {
    Coroutine* coroutine = GetWrappedCoroutine(wrapper);
    WriteFirstField(wrapper, nullptr);
    ReleaseCoroutine(coroutine);
}

void ContinueCoroutine(Object* object, void* userData) {
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    if (coroutine->owner == nullptr || object != static_cast<Object*>(coroutine->owner)) {
        Log(kLogError, "Coroutine continue failure", 0);
        return;
    }
    StepCoroutine(*coroutine);
}

void ReleaseCoroutineReference(void* userData) {
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    if (--coroutine->refCount > 0)
        return;
    EndCoroutine(*coroutine);
}

} // namespace Orvex
