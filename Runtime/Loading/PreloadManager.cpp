/*
 * Runs queued load operations one at a time on a loading thread while the main thread integrates
 * their results, finishes levels and calls completion callbacks. An operation goes from m_Queue to
 * m_Current, through Perform under the loading lock, and then to m_Finished, whose callbacks run
 * on the main thread. One that needs a main-thread finish is published in m_AwaitingMainThread,
 * and the loading thread sleeps until m_IntegrationDone is signalled. The queue lock guards
 * m_Queue, m_Current and m_Finished, and where both locks are held it is taken inside the loading
 * lock.
 */
#include "Runtime/Loading/PreloadManager.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Loading/PreloadManagerOperation.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/Procedural/SubstanceSystem.h"

namespace Orvex {

namespace {

constexpr size_t kThreadStackSize = 524288;
constexpr size_t kThreadTempAllocatorSize = 262144;
constexpr int kThreadProcessor = 1;
constexpr double kIdleSleepSeconds = 0.02;
constexpr double kLoadingLockRetrySeconds = 0.004;
constexpr double kStopRetrySeconds = 0.01;

// Any thread may queue work, and so create the manager.
std::atomic<PreloadManager*> g_PreloadManager{nullptr};
Mutex g_CreationLock;

void ReportHeldActivationForced() {
    ReportLogMessage("An operation whose activation is not allowed was finished, because every "
                     "operation had to complete",
                     0, "", 0, kLogWarning, 0, 0);
}

} // namespace

// The main thread's time per update for integrating loaded objects grows with the loading thread's
// priority: high gives 50 ms, returned as 0.05. A priority without a case of its own gets 4 ms.
float GetIntegrationBudgetSeconds(int32_t threadPriority) {
    float milliseconds;
    switch (threadPriority) {
    case Thread::kLowPriority:
        milliseconds = 2.0f;
        break;
    case Thread::kNormalPriority:
        milliseconds = 10.0f;
        break;
    case Thread::kHighPriority:
        milliseconds = 50.0f;
        break;
    default:
        milliseconds = 4.0f;
        break;
    }
    return milliseconds / 1000.0f;
}

PreloadManager::PreloadManager() {
    m_Thread.SetName("OrvexPreload");
}

PreloadManager::~PreloadManager() {
    StopThread();
}

void PreloadManager::PostWorkAvailable() {
    m_WorkAvailable.Signal();
}

void PreloadManager::DrainWorkAvailable() {
    while (m_WorkAvailable.TryWait()) {
    }
}

// The reference taken here is given back by RunCompletionCallbacks, or by StopThread if the
// operation never ran. Signalling under the queue lock matters, because WaitForWork drains old
// posts under the same lock and so can't swallow the one for this entry.
void PreloadManager::AddToQueue(PreloadManagerOperation* operation) {
    MutexLock lock(m_QueueLock);
    operation->Retain();
    m_Queue.push_back(operation);
    PostWorkAvailable();
}

void* PreloadManager::ThreadEntry(void* manager) {
    static_cast<PreloadManager*>(manager)->ThreadLoop();
    return nullptr;
}

void PreloadManager::ThreadLoop() {
    GetMemoryManager().ResizeThreadStack(kThreadTempAllocatorSize);
    // Operations create script objects; the collector must know the thread until it ends. The
    // script host's hooks attach it to the managed runtime while that is up.
    AttachCurrentThreadToScripting();
    while (!m_StopRequested.load(std::memory_order_acquire)) {
        m_QueueLock.Lock();
        if (m_Queue.empty()) {
            if (!WaitForWork())
                break;
            continue;
        }
        PreloadManagerOperation* operation = SelectNextOperation();
        // The operation becomes current under the same lock that took it off the queue, so IsBusy
        // can't see a moment where it is in neither place.
        m_Current = operation;
        m_QueueLock.Unlock();
        RunOperation(*operation);
    }
    DetachCurrentThreadFromScripting();
}

// Entered holding the queue lock; leaves it released.
bool PreloadManager::WaitForWork() {
    // The stop request is set before its post under this lock, so it cannot be drained unseen.
    if (m_StopRequested.load(std::memory_order_acquire)) {
        m_QueueLock.Unlock();
        return false;
    }
    // The queue is empty and locked here, so the posts counted so far belong to work already
    // taken. Without the drain each of them would wake the thread for nothing.
    DrainWorkAvailable();
    m_ThreadWait.store(ThreadWait::kWork);
    m_QueueLock.Unlock();
    m_WorkAvailable.Wait();
    m_ThreadWait.store(ThreadWait::kNone);
    return true;
}

void PreloadManager::LockLoadingLockOnThread() {
    // Trying first means the thread is reported as waiting for the loading lock only when someone
    // else really holds it.
    if (m_LoadingLock.TryLock())
        return;
    m_ThreadWait.store(ThreadWait::kLoadingLock);
    m_LoadingLock.Lock();
    m_ThreadWait.store(ThreadWait::kNone);
}

void PreloadManager::RunOperation(PreloadManagerOperation& operation) {
    LockLoadingLockOnThread();
    operation.Perform();
    if (operation.NeedsMainThreadFinish()) {
        m_AwaitingMainThread.store(&operation, std::memory_order_seq_cst);
        // The loading lock is let go during the wait so that the main thread can take it
        // meanwhile. The operation stays in m_Current, so the manager still counts as busy.
        m_LoadingLock.Unlock();
        m_ThreadWait.store(ThreadWait::kMainThreadFinish);
        m_IntegrationDone.Wait();
        m_ThreadWait.store(ThreadWait::kNone);
        LockLoadingLockOnThread();
    }
    m_QueueLock.Lock();
    // Once the queue lock is released, the main thread may run the callback and drop the last
    // reference, so the operation isn't touched after this block.
    m_Finished.push_back(&operation);
    m_Current = nullptr;
    m_QueueLock.Unlock();
    m_LoadingLock.Unlock();
}

// The caller holds the queue lock and has checked that the queue isn't empty. Only a strictly
// higher priority replaces the choice, so equal ones run in queue order: priorities 1, 3, 3 pick
// the second entry.
PreloadManagerOperation* PreloadManager::SelectNextOperation() {
    size_t chosen = 0;
    for (size_t i = 1; i < m_Queue.size(); ++i) {
        if (m_Queue[i]->GetPriority() > m_Queue[chosen]->GetPriority())
            chosen = i;
    }
    PreloadManagerOperation* operation = m_Queue[chosen];
    m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(chosen));
    return operation;
}

void PreloadManager::UpdateOnMainThread(bool force) {
    StartThreadIfWorkQueued();
    // Textures the loading thread read go up first, so their awake at integration finds them uploaded.
    Texture2D::UploadPendingTextures();
    if (PersistentManager* persistent = GetPersistentManagerPtr())
        persistent->IntegrateLoadedObjects(GetIntegrationBudgetSeconds(m_Thread.GetPriority()));
    // The loading thread moves a finished operation to m_Finished only after it wakes, so its
    // callback may not run until a later update.
    FinishAwaitingOperation(force);
    RunCompletionCallbacks();
    // A level load on the loading thread waits for its procedural materials, which integrate here.
    if (SubstanceSystem* substances = GetSubstanceSystem(); substances != nullptr && !substances->IsIntegrationDone())
        substances->Update(false);
}

void PreloadManager::StartThreadIfWorkQueued() {
    // The thread starts with the first queued work, not with the manager. While a stop is under
    // way no new one is started, even though StopThread keeps calling the update.
    if (m_Thread.IsRunning() || m_StopRequested.load(std::memory_order_relaxed))
        return;
    m_QueueLock.Lock();
    const bool hasWork = !m_Queue.empty();
    m_QueueLock.Unlock();
    if (!hasWork)
        return;
    m_Thread.Run(&ThreadEntry, this, kThreadStackSize, kThreadProcessor);
    m_Thread.SetPriority(Thread::kBelowNormalPriority);
}

void PreloadManager::FinishAwaitingOperation(bool force) {
    PreloadManagerOperation* operation = m_AwaitingMainThread.load(std::memory_order_seq_cst);
    if (operation == nullptr || !(operation->IsActivationAllowed() || force))
        return;
    // The pointer is cleared before the finish runs, so an update nested inside that finish can't
    // finish the same operation twice.
    m_AwaitingMainThread.store(nullptr, std::memory_order_seq_cst);
    operation->FinishOnMainThread();
    // The post orders the finish's writes before the loading thread's wake-up.
    m_IntegrationDone.Signal();
}

void PreloadManager::RunCompletionCallbacks() {
    std::vector<PreloadManagerOperation*> finished;
    m_QueueLock.Lock();
    // The list is swapped out and the lock released before the callbacks run, so a callback can
    // queue further operations. Whatever finishes meanwhile waits for the next call.
    finished.swap(m_Finished);
    m_QueueLock.Unlock();
    for (PreloadManagerOperation* operation : finished) {
        operation->InvokeCompletionCallback();
        operation->Release();
    }
}

bool PreloadManager::AnyOperationCompletesInNextFrame() {
    MutexLock lock(m_QueueLock);
    // The running operation has already left the queue, so it is checked separately.
    if (m_Current != nullptr && m_Current->CompletesInNextFrame())
        return true;
    for (PreloadManagerOperation* operation : m_Queue) {
        if (operation->CompletesInNextFrame())
            return true;
    }
    return false;
}

void PreloadManager::UpdateFromPlayerLoop() {
    // One such operation is enough to block this frame until the whole queue is finished,
    // including operations that didn't ask for it.
    if (AnyOperationCompletesInNextFrame())
        FinishAllOperations();
    else
        UpdateOnMainThread(false);
}

PreloadManagerOperation* PreloadManager::FindHeldOperation() {
    PreloadManagerOperation* operation = m_AwaitingMainThread.load(std::memory_order_seq_cst);
    return operation != nullptr && !operation->IsActivationAllowed() ? operation : nullptr;
}

// An operation whose activation is held waits for the main thread, which is blocked here: it is
// finished with force rather than waited for forever.
void PreloadManager::FinishAllOperations() {
    bool warned = false;
    while (IsBusy()) {
        const bool held = FindHeldOperation() != nullptr;
        if (held && !warned) {
            ReportHeldActivationForced();
            warned = true;
        }
        // Force is passed only while an operation is held back; others finish in the ordinary way.
        // The warning is given once per call, however many operations are forced.
        UpdateOnMainThread(held);
        PersistentManager* persistent = GetPersistentManagerPtr();
        // The sleep is skipped while objects are ready to integrate, so the loop pauses only when
        // the main thread has nothing to do but wait for the loading thread.
        if (persistent == nullptr || !persistent->CanIntegrateObjects())
            Thread::Sleep(kIdleSleepSeconds);
    }
}

bool PreloadManager::IsBusy() {
    // Taken apart from the queue lock, which nests inside the loading lock.
    if (m_LoadingLock.IsLocked())
        return true;
    MutexLock lock(m_QueueLock);
    return m_Current != nullptr || !m_Queue.empty();
}

PreloadManager::ThreadWait PreloadManager::GetThreadWait() {
    MutexLock lock(m_QueueLock);
    const ThreadWait wait = m_ThreadWait.load();
    // After a post the thread may not have woken to reset its state yet. With work in the queue it
    // is about to run, so it is not reported as waiting.
    return wait == ThreadWait::kWork && !m_Queue.empty() ? ThreadWait::kNone : wait;
}

// A plain lock here could hang, because the loading thread may hold the loading lock while it
// waits for the main thread to integrate objects. Updating between tries keeps that going. Held
// activations stay held, as the lock is free while they wait.
void PreloadManager::AcquireLoadingLock() {
    while (!m_LoadingLock.TryLock()) {
        UpdateOnMainThread(false);
        Thread::Sleep(kLoadingLockRetrySeconds);
    }
}

void PreloadManager::StopThread() {
    m_QueueLock.Lock();
    m_StopRequested.store(true, std::memory_order_release);
    m_QueueLock.Unlock();
    while (m_Thread.IsRunning()) {
        // Force lets a held operation finish, since the loading thread can't leave its wait and
        // see the stop request otherwise.
        UpdateOnMainThread(true);
        m_QueueLock.Lock();
        // The post is repeated on every pass, because the thread may be asleep waiting for work
        // and must wake to notice the stop.
        PostWorkAvailable();
        m_QueueLock.Unlock();
        Thread::Sleep(kStopRetrySeconds);
    }
    m_Thread.WaitForExit(false);
    // An operation can finish after the last update in the loop, so its callback is run here once
    // the thread has exited.
    RunCompletionCallbacks();

    std::vector<PreloadManagerOperation*> queued;
    m_QueueLock.Lock();
    queued.swap(m_Queue);
    m_QueueLock.Unlock();
    // These operations were never started, so their callbacks are abandoned rather than invoked
    // and the queue's references are dropped.
    for (PreloadManagerOperation* operation : queued) {
        operation->AbandonCompletionCallback(AsyncOperation::kAbandonedAtStop);
        operation->Release();
    }
    // Clearing the request lets work queued later start the thread again.
    m_StopRequested.store(false, std::memory_order_release);
}

PreloadManager& GetPreloadManager() {
    if (PreloadManager* manager = g_PreloadManager.load(std::memory_order_acquire))
        return *manager;
    MutexLock lock(g_CreationLock);
    // The second check under the lock keeps two threads that both found no manager from creating
    // one each. The release store pairs with the acquire load above, so a thread that sees the
    // pointer also sees the constructed manager.
    if (g_PreloadManager.load(std::memory_order_relaxed) == nullptr)
        g_PreloadManager.store(new PreloadManager(), std::memory_order_release);
    return *g_PreloadManager.load(std::memory_order_relaxed);
}

void ReleasePreloadManager() {
    // The pointer is emptied before the deletion, whose destructor stops the thread. Calling this
    // without a manager does nothing.
    delete g_PreloadManager.exchange(nullptr, std::memory_order_acq_rel);
}

// The manager itself stays, so unlike after a release the same one can take new work.
void StopPreloadManager() {
    if (PreloadManager* manager = g_PreloadManager.load(std::memory_order_acquire))
        manager->StopThread();
}

} // namespace Orvex
