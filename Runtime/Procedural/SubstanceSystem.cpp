// Runtime/Procedural/SubstanceSystem.cpp
#include "Runtime/Procedural/SubstanceSystem.h"

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/Procedural/PackSubstances.h"
#include "Runtime/Procedural/ProceduralLog.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"

#include <algorithm>
#include <thread>

namespace Orvex {

namespace {

// Takes procedural materials from a request to uploaded textures. Changed inputs collect in
// m_PendingInputs until QueueGeneration moves their request to m_Queued, while materials without a
// kit handle wait in m_Waiting to be linked. ProcessStep, which the worker thread runs, links what
// waits, renders one request and passes it to m_Finished; kit callbacks store the images
// meanwhile. Update wakes the worker, animates materials and uploads finished images. Each list
// has its own lock, and nested locks are taken in the order pending, queued, current, finished.
std::atomic<SubstanceSystem*> g_SubstanceSystem{nullptr};

// 64 MiB, used for an active material when its budget level yields 1.
constexpr uint32_t kDefaultActiveBudget = 67108864;
// The cache-size setting, which names the idle budget level; it is always 4 (1 byte).
constexpr int32_t kCacheSizeSetting = 4;

// Does nothing when the value is absent; the check is needed because erasing the end iterator is
// undefined.
template <class T>
void EraseFirst(std::vector<T*>& list, T* value) {
    if (const auto found = std::find(list.begin(), list.end(), value); found != list.end())
        list.erase(found);
}

} // namespace

// The acquire load pairs with the release store in SetSubstanceSystem, so a thread that sees the
// pointer also sees the constructed object.
SubstanceSystem* GetSubstanceSystem() {
    return g_SubstanceSystem.load(std::memory_order_acquire);
}

// Only swaps the pointer. The previous system is not deleted, which is left to the caller.
void SetSubstanceSystem(SubstanceSystem* system) {
    g_SubstanceSystem.store(system, std::memory_order_release);
}

// Prepares the kit context and its callbacks before the worker starts, so the thread never runs
// against a half-built system. If the context cannot be created, it stays null and no callbacks
// are installed.
SubstanceSystem::SubstanceSystem(WakeMode mode) {
    if (substanceContextCreate(&m_Context, this, kSubstanceContextVersion, 0) != 0)
        m_Context = nullptr;
    if (m_Context != nullptr) {
        // The casts hide the real signatures from the compiler, so each handler must keep exactly
        // the parameters that the kit passes for its callback kind.
        substanceContextInstallCallback(m_Context, kSubstanceCallbackMalloc, reinterpret_cast<SubstanceCallback>(&OnMalloc));
        substanceContextInstallCallback(m_Context, kSubstanceCallbackFree, reinterpret_cast<SubstanceCallback>(&OnFree));
        substanceContextInstallCallback(m_Context, kSubstanceCallbackImageInputNeeded,
                                        reinterpret_cast<SubstanceCallback>(&OnImageInputNeeded));
        substanceContextInstallCallback(m_Context, kSubstanceCallbackImageInputReleased,
                                        reinterpret_cast<SubstanceCallback>(&OnImageInputReleased));
        substanceContextInstallCallback(m_Context, kSubstanceCallbackMemoryShortage,
                                        reinterpret_cast<SubstanceCallback>(&OnMemoryShortage));
        substanceContextInstallCallback(m_Context, kSubstanceCallbackOutputReady,
                                        reinterpret_cast<SubstanceCallback>(&OnOutputReady));
    }
    // A worker waiting on a semaphore that does not exist would never sleep; the semaphore logged
    // its failure, and the queue then has no worker and nothing to wait for.
    if (mode != WakeMode::kSemaphore || !m_Wake.IsValid())
        return;
    m_Worker.SetName("OrvexSubstanceThread");
    m_Worker.Run(&SubstanceSystem::ThreadLoop, this);
    // Value 1 makes SetMemoryBudget give the kit only the first processor slot.
    m_ProcessorUsage = 1;
    m_Worker.SetPriority(Thread::kLowPriority);
    m_HasWorker = true;
}

// Once the worker has exited, no other thread of the system uses the lists, so they are emptied
// without locks.
SubstanceSystem::~SubstanceSystem() {
    if (m_HasWorker) {
        // The flag is set before the signal so that the woken worker sees it and leaves instead of
        // running more steps.
        m_Quit.store(true, std::memory_order_release);
        m_Wake.Signal();
        m_Worker.WaitForExit(true);
    }
    for (RequestList* list : {&m_PendingInputs, &m_Queued, &m_Finished}) {
        for (GenerationRequest* request : *list)
            DestroyRequest(request, true);
        list->clear();
    }
    if (m_Context != nullptr)
        substanceContextDestroy(m_Context);
    m_Context = nullptr;
}

// One wake-up runs a fixed number of steps; a step with nothing to do returns early.
void* SubstanceSystem::ThreadLoop(void* argument) {
    auto* system = static_cast<SubstanceSystem*>(argument);
    while (!system->m_Quit.load(std::memory_order_acquire)) {
        system->m_Wake.Wait();
        // Checked again after the wait, because the destructor signals just to end the loop.
        if (system->m_Quit.load(std::memory_order_acquire))
            break;
        for (int32_t step = 0; step < kStepsPerWakeUp; ++step)
            system->ProcessStep();
        // Resets the pending mark only after the steps, which lets Update signal again. Until then
        // its compare-exchange from 0 fails, so signals do not pile up. The weak exchange may fail
        // without cause and reloads expected, hence the loop.
        int32_t expected = system->m_WakePending.load();
        while (!system->m_WakePending.compare_exchange_weak(expected, 0)) {
        }
    }
    return nullptr;
}

// Frees the request but does not take it out of its list, which the caller must do. Pass true when
// the outputs may own pixel buffers; null buffers are accepted.
void SubstanceSystem::DestroyRequest(GenerationRequest* request, bool freePixels) {
    if (freePixels)
        for (auto& [texture, image] : request->outputs)
            OnFree(image.buffer);
    delete request;
}

// The caller must hold the lock of the list. The queueing methods keep at most one request per
// material in the pending and queued lists, so the first match is the only one there.
GenerationRequest* SubstanceSystem::FindRequest(RequestList& list, const ProceduralMaterial& material) {
    for (GenerationRequest* request : list)
        if (request->material == &material)
            return request;
    return nullptr;
}

// Mirrors the size of m_Waiting so that it can be read without the lock. Call it with
// m_WaitingLock held after each change to the list.
void SubstanceSystem::SetWaitingCount() {
    m_WaitingCount.store(static_cast<int32_t>(m_Waiting.size()), std::memory_order_release);
}

// Links whatever is waiting, then renders at most one request. Its inputs are applied only now, so
// the material keeps its old values until its turn comes.
void SubstanceSystem::ProcessStep() {
    LinkWaitingMaterials();
    GenerationRequest* request = nullptr;
    {
        MutexLock queued(m_QueuedLock);
        if (m_Queued.empty())
            return;
        // Taken while m_QueuedLock is still held, so the request is always seen either in the
        // queue or as m_Current. IsEmpty and IsIntegrationDone depend on this.
        MutexLock current(m_CurrentLock);
        request = m_Current = m_Queued.front();
        m_Queued.pop_front();
    }
    ProceduralMaterial& material = *request->material;
    for (const auto& [name, value] : request->inputs)
        material.SetInputValue(name, value);
    // Entries of the previous request must not match outputs of this one in OnOutputReady.
    m_OutputMap.clear();
    const int32_t result = material.GenerateTextures(request->outputs);
    // The last material of a linking batch returns to the idle budget and frees the texture input
    // images; clearing the flag makes this happen once.
    if (material.HasFlag(ProceduralMaterial::kLastOfLinkBatch)) {
        SetMemoryBudget(material, false, false);
        material.FreeTextureInputImages();
        material.ClearFlag(ProceduralMaterial::kLastOfLinkBatch);
    }
    // The request leaves m_Current in the same step as it joins m_Finished or goes: the main thread
    // integrates and frees finished requests, and reads m_Current meanwhile.
    MutexLock current(m_CurrentLock);
    m_Current = nullptr;
    // Only result 1 leads to an upload. With any other result the request and its pixels are
    // freed, and the textures keep what they had.
    if (result == 1) {
        MutexLock finished(m_FinishedLock);
        m_Finished.push_back(request);
    } else {
        DestroyRequest(request, true);
    }
}

// Links the materials waiting at the start of the pass as one batch, then queues generation for
// those that want it.
void SubstanceSystem::LinkWaitingMaterials() {
    if (m_WaitingCount.load(std::memory_order_acquire) == 0)
        return;
    // Held for the whole pass. RemoveMatching takes the same lock, so it cannot finish removing a
    // material while the pass still uses its pointer.
    MutexLock link(m_LinkLock);
    std::vector<ProceduralMaterial*> snapshot;
    {
        // Copying the list frees m_WaitingLock during linking, so other threads can add materials
        // meanwhile.
        MutexLock waiting(m_WaitingLock);
        snapshot = m_Waiting;
    }
    PackSubstances(snapshot);
    for (ProceduralMaterial* material : snapshot) {
        if (!material->HasFlag(ProceduralMaterial::kBroken)) {
            // While the world plays, behaviors 0 and 5 are linked without being generated unless
            // kGenerateOnceLinked is set. For example, behavior 5 without the flag stops here,
            // while behavior 1 is queued; when the world is not playing, both are queued.
            const int32_t behavior = material->GetLoadingBehavior();
            if (material->HasFlag(ProceduralMaterial::kGenerateOnceLinked) || !IsWorldPlaying() ||
                (behavior != 0 && behavior != 5))
                QueueGeneration(*material);
        }
        // The material leaves m_Waiting only after it was queued, so a check that looks at waiting
        // before queued cannot miss it. Erasing one by one keeps materials added during the pass.
        MutexLock waiting(m_WaitingLock);
        EraseFirst(m_Waiting, material);
        SetWaitingCount();
    }
    if (!snapshot.empty())
        snapshot.back()->SetFlag(ProceduralMaterial::kLastOfLinkBatch);
}

// Stores the value wherever the material will pick it up: in its queued request, in its pending
// request, or directly in the material when it is not linked yet. Broken materials ignore it.
void SubstanceSystem::QueueInput(ProceduralMaterial& material, const EngineString& name, const SubstanceValue& value) {
    if (material.HasFlag(ProceduralMaterial::kBroken))
        return;
    if (material.GetSubstanceHandle() == nullptr) {
        material.SetInputValue(name, value);
        return;
    }
    // Both lists are looked at under both locks, so a request moving from one to the other
    // between the looks cannot lose the input.
    MutexLock pending(m_PendingLock);
    {
        MutexLock queued(m_QueuedLock);
        if (GenerationRequest* request = FindRequest(m_Queued, material)) {
            // A later value for the same name replaces the earlier one: setting 0.2 and then 0.7
            // before the step renders only 0.7.
            request->inputs[name] = value;
            return;
        }
    }
    if (GenerationRequest* request = FindRequest(m_PendingInputs, material)) {
        request->inputs[name] = value;
        return;
    }
    {
        MutexLock waiting(m_WaitingLock);
        // A material can already have its handle and still be listed here, because
        // LinkWaitingMaterials erases it only after linking.
        if (std::find(m_Waiting.begin(), m_Waiting.end(), &material) != m_Waiting.end()) {
            material.SetInputValue(name, value);
            return;
        }
    }
    // This request is not rendered by itself. QueueGeneration must claim it before the next
    // Update, which discards what is still pending.
    auto* request = new GenerationRequest;
    request->material = &material;
    request->inputs[name] = value;
    m_PendingInputs.push_back(request);
}

// A linked material gets one queued request, reusing its pending one with the collected inputs. An
// unlinked material is sent to linking first.
void SubstanceSystem::QueueGeneration(ProceduralMaterial& material) {
    if (material.HasFlag(ProceduralMaterial::kBroken))
        return;
    if (material.GetSubstanceHandle() != nullptr) {
        MutexLock pending(m_PendingLock);
        MutexLock queued(m_QueuedLock);
        // One queued request is enough, since QueueInput writes further values into it.
        if (FindRequest(m_Queued, material) != nullptr)
            return;
        if (GenerationRequest* request = FindRequest(m_PendingInputs, material)) {
            // Only the pointer moves between the lists, so the request and its inputs survive.
            // Both locks are held, so no other thread sees it in both.
            m_Queued.push_back(request);
            m_PendingInputs.remove(request);
            return;
        }
        auto* request = new GenerationRequest;
        request->material = &material;
        m_Queued.push_back(request);
        return;
    }
    // Without this flag, LinkWaitingMaterials would link such a material during play and drop the
    // generation asked for here.
    const int32_t behavior = material.GetLoadingBehavior();
    if (IsWorldPlaying() && (behavior == 0 || behavior == 5))
        material.SetFlag(ProceduralMaterial::kGenerateOnceLinked);
    QueueForLinking(material);
}

// Adds the material once; broken or already linked materials are skipped.
void SubstanceSystem::QueueForLinking(ProceduralMaterial& material) {
    if (material.HasFlag(ProceduralMaterial::kBroken) || material.GetSubstanceHandle() != nullptr)
        return;
    {
        MutexLock pending(m_PendingLock);
        // Inputs still pending are written into the material itself, so they are in place before
        // it is linked.
        if (GenerationRequest* request = FindRequest(m_PendingInputs, material)) {
            for (const auto& [name, value] : request->inputs)
                material.SetInputValue(name, value);
            m_PendingInputs.remove(request);
            DestroyRequest(request, false);
        }
    }
    MutexLock waiting(m_WaitingLock);
    if (std::find(m_Waiting.begin(), m_Waiting.end(), &material) == m_Waiting.end()) {
        m_Waiting.push_back(&material);
        SetWaitingCount();
    }
}

// Takes only materials marked as animated, and lists each one once, so it is updated once per
// Update.
void SubstanceSystem::AddAnimated(ProceduralMaterial& material) {
    if (!material.HasFlag(ProceduralMaterial::kAnimated))
        return;
    MutexLock animated(m_AnimatedLock);
    if (std::find(m_Animated.begin(), m_Animated.end(), &material) == m_Animated.end())
        m_Animated.push_back(&material);
}

// Removes each material the predicate accepts, following the path of a request: waiting, pending,
// queued, running, finished. The order matters, since work that moves forward during the removal
// is caught at a later stage.
template <class Matches>
void SubstanceSystem::RemoveMatching(Matches matches, bool waitForCurrent) {
    const auto removeFrom = [&](RequestList& list, bool freePixels) {
        for (auto it = list.begin(); it != list.end();)
            if (matches((*it)->material)) {
                // The request is destroyed while the iterator is still valid; erase then returns
                // the next position.
                DestroyRequest(*it, freePixels);
                it = list.erase(it);
            } else {
                ++it;
            }
    };
    {
        MutexLock animated(m_AnimatedLock);
        std::erase_if(m_Animated, matches);
        // Waits for a running linking pass to end. Whatever that pass queued is removed from
        // m_Queued further down.
        MutexLock link(m_LinkLock);
        MutexLock waiting(m_WaitingLock);
        std::erase_if(m_Waiting, matches);
        SetWaitingCount();
    }
    {
        // The loading thread reads pending requests' materials; none may outlive its material.
        MutexLock pending(m_PendingLock);
        removeFrom(m_PendingInputs, false);
    }
    {
        MutexLock queued(m_QueuedLock);
        removeFrom(m_Queued, false);
    }
    if (waitForCurrent) {
        m_CurrentLock.Lock();
        // The lock is released between looks because ProcessStep needs it to clear m_Current;
        // holding it here would block both threads for good.
        while (m_Current != nullptr && matches(m_Current->material)) {
            m_CurrentLock.Unlock();
            Thread::Sleep(0.001);
            m_CurrentLock.Lock();
        }
        m_CurrentLock.Unlock();
    }
    {
        // Comes after the wait, since the awaited step may have just put its request here. These
        // requests own rendered pixels, so they are freed too.
        MutexLock finished(m_FinishedLock);
        removeFrom(m_Finished, true);
    }
    // The budget owner is a plain pointer that SwitchBudgetOwner reads later, so it must not
    // outlive its material.
    MutexLock budget(m_BudgetLock);
    if (m_BudgetOwner != nullptr && matches(m_BudgetOwner))
        m_BudgetOwner = nullptr;
}

// Returns only when no list names the material and no step uses its kit handle. The flag set at
// the end turns a repeated call into a no-op.
void SubstanceSystem::RemoveMaterial(ProceduralMaterial& material) {
    if (material.HasFlag(ProceduralMaterial::kRemoved))
        return;
    SubstanceData* shared = material.GetSharedData();
    // The wait covers a running step of any material rendering through the same kit handle.
    RemoveMatching([&](const ProceduralMaterial* other) { return other == &material; }, false);
    m_CurrentLock.Lock();
    // If A and its clone B share their data, removing A also waits while B is being rendered.
    while (m_Current != nullptr &&
           (m_Current->material == &material || (shared != nullptr && m_Current->material->GetSharedData() == shared))) {
        m_CurrentLock.Unlock();
        Thread::Sleep(0.001);
        m_CurrentLock.Lock();
    }
    m_CurrentLock.Unlock();
    {
        // A step that finished while this waited may have pushed a request of the material.
        MutexLock finished(m_FinishedLock);
        for (auto it = m_Finished.begin(); it != m_Finished.end();)
            if ((*it)->material == &material) {
                DestroyRequest(*it, true);
                it = m_Finished.erase(it);
            } else {
                ++it;
            }
    }
    material.SetFlag(ProceduralMaterial::kRemoved);
}

// Takes the texture out of the queue before it goes away: its owner is removed, and a running step
// that lists the texture is waited for.
void SubstanceSystem::RemoveTextureMaterial(ProceduralTexture& texture) {
    if (ProceduralMaterial* owner = texture.GetOwnerMaterial())
        RemoveMaterial(*owner);
    // Textures are shared with clones of their owner, whose requests may still name this one.
    m_CurrentLock.Lock();
    while (m_Current != nullptr && std::ranges::count(m_Current->material->GetTextures(), &texture) != 0) {
        m_CurrentLock.Unlock();
        Thread::Sleep(0.001);
        m_CurrentLock.Lock();
    }
    m_CurrentLock.Unlock();
    MutexLock finished(m_FinishedLock);
    // Only this texture's image is dropped, so the other outputs of the request are still
    // uploaded. An entry left here would make Integrate use a texture that is gone.
    for (GenerationRequest* request : m_Finished)
        if (const auto found = request->outputs.find(&texture); found != request->outputs.end()) {
            OnFree(found->second.buffer);
            request->outputs.erase(found);
        }
}

void SubstanceSystem::RemoveArchive(SubstanceArchive& archive) {
    // Matches by package, and true makes it wait for a running step of such a material.
    RemoveMatching([&](const ProceduralMaterial* material) { return material->GetPackage() == &archive; }, true);
}

// Copies the outputs into the running request, or does nothing when no step is running.
void SubstanceSystem::SetCurrentOutputs(const SubstanceOutputs& outputs) {
    MutexLock current(m_CurrentLock);
    if (m_Current != nullptr)
        m_Current->outputs = outputs;
}

// The lock covers only the read; it does not keep the material alive after the return.
ProceduralMaterial* SubstanceSystem::GetCurrentMaterial() {
    MutexLock current(m_CurrentLock);
    return m_Current != nullptr ? m_Current->material : nullptr;
}

// Gives the active budget to the material being rendered and returns the previous owner to the
// idle one.
void SubstanceSystem::SwitchBudgetOwner() {
    ProceduralMaterial* material = GetCurrentMaterial();
    if (material == nullptr)
        return;
    MutexLock budget(m_BudgetLock);
    // Handles are compared, not materials: two materials on the same handle share its budget, so
    // there is nothing to lower between them.
    if (m_BudgetOwner != nullptr && m_BudgetOwner->GetSubstanceHandle() != material->GetSubstanceHandle())
        SetMemoryBudget(*m_BudgetOwner, false, false);
    m_BudgetOwner = material;
    SetMemoryBudget(*material, true, false);
}

// Sends processor use and memory budget to the kit for the material's handle; without a handle it
// does nothing. An inactive material gets the idle budget whatever its own level is.
void SubstanceSystem::SetMemoryBudget(ProceduralMaterial& material, bool active, bool grow) {
    SubstanceHandle* handle = material.GetSubstanceHandle();
    if (handle == nullptr)
        return;
    SubstanceResourceRecord resources;
    // hardware_concurrency may return 0, so at least one processor is kept.
    const int32_t halfProcessors = std::max(static_cast<int32_t>(std::thread::hardware_concurrency()) / 2, 1);
    for (size_t slot = 0; slot < SubstanceResourceRecord::kProcessorCount; ++slot) {
        // With 8 processors, usage 1 selects slot 0, usage 2 selects slots 0 to 3, and other
        // values select every slot.
        const bool use = m_ProcessorUsage == 1   ? slot == 0
                         : m_ProcessorUsage == 2 ? static_cast<int32_t>(slot) < halfProcessors
                                                 : true;
        resources.bytes[SubstanceResourceRecord::kProcessorsOffset + slot] = use ? 9 : 1;
    }
    // The level rises before the lookup below, so the larger budget applies in this same call.
    if (grow)
        material.SetMemoryBudgetLevel(material.GetMemoryBudgetLevel() + 1);
    uint32_t budget = GetSubstanceMemoryBudget(kCacheSizeSetting);
    if (active) {
        budget = GetSubstanceMemoryBudget(material.GetMemoryBudgetLevel());
        if (budget == 1)
            budget = kDefaultActiveBudget;
    }
    // Written byte by byte with the lowest first, whatever the machine's byte order: 67108864 is
    // 0x04000000 and becomes 0, 0, 0, 4.
    for (int i = 0; i < 4; ++i)
        resources.bytes[SubstanceResourceRecord::kBudgetOffset + i] = static_cast<uint8_t>(budget >> (8 * i));
    if (substanceHandleSetResourceRecord(handle, 0, &resources, nullptr, 0) != 0)
        ReportProceduralError("Failed to set substance memory budget", material.GetInstanceID());
    // The compute call makes the kit take up the new record. It is skipped when growing, which
    // OnMemoryShortage asks for from inside a kit callback.
    if (!grow && substanceHandleCompute(handle, 0) != 0)
        ReportProceduralError("Failed to update substance memory budget", material.GetInstanceID());
}

// Looks at the stages in the order a request passes through them, so one that moves on during the
// check is met at a later stage.
bool SubstanceSystem::IsEmpty() {
    {
        MutexLock waiting(m_WaitingLock);
        if (!m_Waiting.empty())
            return false;
    }
    {
        MutexLock pending(m_PendingLock);
        if (!m_PendingInputs.empty())
            return false;
    }
    {
        MutexLock queued(m_QueuedLock);
        if (!m_Queued.empty())
            return false;
    }
    {
        MutexLock current(m_CurrentLock);
        if (m_Current != nullptr)
            return false;
    }
    MutexLock finished(m_FinishedLock);
    return m_Finished.empty();
}

// Wakes the worker, drops unclaimed inputs, updates animations and uploads finished requests. With
// cancelQueued, requests not yet started are discarded at the end, while waiting materials and the
// running request stay.
void SubstanceSystem::Update(bool cancelQueued) {
    int32_t idle = 0;
    // The change from 0 to 1 succeeds only when no wake-up is outstanding, so the semaphore is
    // signalled once per worker round.
    if (m_HasWorker && !IsEmpty() && m_WakePending.compare_exchange_strong(idle, 1))
        m_Wake.Signal();
    {
        MutexLock pending(m_PendingLock);
        // Inputs set without a following QueueGeneration end here and never reach their material.
        for (GenerationRequest* request : m_PendingInputs)
            DestroyRequest(request, false);
        m_PendingInputs.clear();
    }
    // No animation advances while WaitForIntegration is polling or when the queue is being
    // cancelled.
    if (!m_WaitingForIntegration.load(std::memory_order_acquire) && !cancelQueued) {
        const TimeManager* time = GetTimeManager();
        const float now = time != nullptr ? static_cast<float>(time->GetCurTime()) : 0.0f;
        MutexLock animated(m_AnimatedLock);
        for (size_t i = 0; i < m_Animated.size(); ++i)
            m_Animated[i]->UpdateAnimation(now);
    }
    Integrate();
    if (cancelQueued) {
        MutexLock queued(m_QueuedLock);
        for (GenerationRequest* request : m_Queued)
            DestroyRequest(request, true);
        m_Queued.clear();
    }
}

// Uploads a limited number of finished requests, so one call cannot take over a frame. With a
// limit of 3 the counter runs 2, 1, 0 and the third request is the last.
void SubstanceSystem::Integrate() {
    for (int32_t counter = kIntegrationsPerUpdate - 1;; --counter) {
        GenerationRequest* request = nullptr;
        {
            MutexLock finished(m_FinishedLock);
            if (m_Finished.empty())
                return;
            request = m_Finished.front();
            m_Finished.pop_front();
        }
        // Runs after m_FinishedLock is released, so the worker can add results during the upload.
        // UploadGeneratedData leaves the pixels to the caller, and DestroyRequest frees them next.
        for (auto& [texture, image] : request->outputs)
            texture->UploadGeneratedData(image);
        DestroyRequest(request, true);
        if (counter == 0)
            return;
    }
}

size_t SubstanceSystem::GetFinishedCount() {
    MutexLock finished(m_FinishedLock);
    return m_Finished.size();
}

// Tells whether nothing of the current batch is left at any stage; materials of other batches do
// not count. The stages are checked in the order of their flow, as in IsEmpty.
bool SubstanceSystem::IsIntegrationDone() {
    // Without a worker the lists would not drain here, and WaitForIntegration would loop forever.
    if (!m_HasWorker)
        return true;
    const int32_t batch = GetBatchNumber();
    const auto inBatch = [batch](const ProceduralMaterial* material) { return material->GetQueueBatch() == batch; };
    const auto anyInBatch = [&](const RequestList& list) {
        return std::any_of(list.begin(), list.end(), [&](const GenerationRequest* r) { return inBatch(r->material); });
    };
    {
        MutexLock waiting(m_WaitingLock);
        if (std::any_of(m_Waiting.begin(), m_Waiting.end(), inBatch))
            return false;
    }
    {
        MutexLock pending(m_PendingLock);
        if (anyInBatch(m_PendingInputs))
            return false;
    }
    {
        MutexLock queued(m_QueuedLock);
        if (anyInBatch(m_Queued))
            return false;
    }
    {
        MutexLock current(m_CurrentLock);
        if (m_Current != nullptr && inBatch(m_Current->material))
            return false;
    }
    MutexLock finished(m_FinishedLock);
    return !anyInBatch(m_Finished);
}

// Blocks until the current batch is integrated. On the main thread it drives Update itself; any
// other thread only sleeps and relies on updates made elsewhere.
void SubstanceSystem::WaitForIntegration(SubstanceProgress* progress) {
    m_WaitingForIntegration.store(true, std::memory_order_release);
    int32_t waiting = m_WaitingCount.load(std::memory_order_acquire);
    if (progress != nullptr)
        progress->total += static_cast<float>(waiting);
    while (!IsIntegrationDone()) {
        if (Thread::IsMainThread())
            Update(false);
        if (progress != nullptr) {
            const int32_t now = m_WaitingCount.load(std::memory_order_acquire);
            // Progress counts materials that left the waiting list: a fall from 5 to 3 adds 2 to
            // done, which is capped at total.
            progress->done = std::min(progress->done + static_cast<float>(waiting - now), progress->total);
            waiting = now;
            // A total of 0 reports 1 and avoids dividing by zero.
            if (progress->output != nullptr)
                *progress->output = progress->total == 0.0f ? 1.0f : progress->done * progress->scale / progress->total;
        }
        Thread::Sleep(0.001);
    }
    m_WaitingForIntegration.store(false, std::memory_order_release);
}

// Allocates from the same label that OnFree releases to. A failure is reported and null goes back
// to the kit.
void* SubstanceSystem::OnMalloc(size_t size, size_t alignment) {
    void* memory = ORVEX_MALLOC_ALIGNED(kMemSubstance, size, alignment);
    if (memory == nullptr)
        ReportProceduralError("Could not allocate memory in OnMalloc (SubstanceSystem)");
    return memory;
}

// Accepts null, so image entries that never received pixels can be passed as they are.
void SubstanceSystem::OnFree(void* pointer) {
    if (pointer != nullptr)
        ORVEX_FREE(kMemSubstance, pointer);
}

// Called by the kit for a rendered output; moves its image into the running request. Outputs whose
// UID is not in m_OutputMap are ignored.
void SubstanceSystem::OnOutputReady(SubstanceHandle* handle, uint32_t outputIndex) {
    SubstanceSystem* system = GetSubstanceSystem();
    if (system == nullptr)
        return;
    SubstanceOutputInfo info;
    if (substanceHandleDescribeOutput(handle, outputIndex, &info) != 0)
        return;
    const auto found = system->m_OutputMap.find(info.uid);
    if (found == system->m_OutputMap.end())
        return;
    ProceduralTexture* texture = found->second;
    // The texture may have been given another linked UID since the map was filled, in which case
    // the image no longer belongs to it.
    if (texture->GetLinkedUID() != info.uid) {
        ReportProceduralWarning(Format("Received Substance output %08x with no associated texture", info.uid).c_str());
        return;
    }
    GenerationRequest* current = system->m_Current;
    if (current == nullptr)
        return;
    SubstanceImage& image = current->outputs[texture];
    // If the same output arrives twice, the earlier pixels are freed before the new image takes
    // their place.
    OnFree(image.buffer);
    image = SubstanceImage();
    if (substanceHandleTakeImage(current->material->GetSubstanceHandle(), kSubstanceOutputsByUID, info.uid, 1, &image) != 0) {
        // Resetting after a failure keeps a partly filled image from being uploaded or freed
        // later.
        image = SubstanceImage();
        ReportProceduralError("Failed to retrieve substance texture data", current->material->GetInstanceID());
    }
}

void SubstanceSystem::OnMemoryShortage(SubstanceHandle* /*handle*/) {
    SubstanceSystem* system = GetSubstanceSystem();
    ProceduralMaterial* material = system != nullptr ? system->m_Current ? system->m_Current->material : nullptr : nullptr;
    // Each shortage raises the level by one and stops at 3, after which the budget stays as it is.
    if (material != nullptr && material->GetMemoryBudgetLevel() != 3)
        system->SetMemoryBudget(*material, true, true);
}

void SubstanceSystem::OnImageInputNeeded(SubstanceHandle* /*handle*/, uintptr_t, uintptr_t inputIndex, uintptr_t,
                                         void* request) {
    SubstanceSystem* system = GetSubstanceSystem();
    // Needs a running request, because the texture is looked up among the inputs of its material.
    if (system != nullptr && system->m_Current != nullptr && request != nullptr)
        ApplyTextureInput(*system->m_Current->material, static_cast<uint32_t>(inputIndex),
                          *static_cast<const SubstanceImageInput*>(request));
}

// Nothing is freed per input; ProcessStep releases the images after the last material of a linking
// batch.
void SubstanceSystem::OnImageInputReleased(SubstanceHandle*, uintptr_t, uintptr_t, uintptr_t, void*) {}

} // namespace Orvex
