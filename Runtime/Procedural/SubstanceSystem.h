// Runtime/Procedural/SubstanceSystem.h
#pragma once
// The procedural-material queue: it owns the kit context and the worker "OrvexSubstanceThread",
// which links waiting materials and runs one generation step at a time; the main thread's update
// wakes the worker and integrates finished outputs into their textures.
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/SubstanceInput.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace Orvex {

class ProceduralTexture;
class SubstanceArchive;
struct SubstanceContext;

// One pending generation of a material: the input values to apply first and, once computed, its
// outputs.
struct GenerationRequest {
    ProceduralMaterial* material = nullptr;
    std::map<EngineString, SubstanceValue> inputs;
    SubstanceOutputs outputs;
};

// Where WaitForIntegration reports its progress: output gets done × scale / total.
struct SubstanceProgress {
    float* output = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float done = 0.0f;
};

class SubstanceSystem {
public:
    static constexpr int32_t kStepsPerWakeUp = 40;
    static constexpr int32_t kIntegrationsPerUpdate = 41;

    // Without a wake semaphore (its creation failed, or a test stands in for that) no worker starts
    // and the queue answers that everything is integrated.
    enum class WakeMode { kSemaphore, kNoSemaphore };

    explicit SubstanceSystem(WakeMode mode = WakeMode::kSemaphore);
    ~SubstanceSystem();
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    void QueueInput(ProceduralMaterial& material, const EngineString& name, const SubstanceValue& value);
    void QueueGeneration(ProceduralMaterial& material);
    void QueueForLinking(ProceduralMaterial& material);
    void AddAnimated(ProceduralMaterial& material);
    void RemoveMaterial(ProceduralMaterial& material);
    void RemoveTextureMaterial(ProceduralTexture& texture);
    void RemoveArchive(SubstanceArchive& archive);

    void Update(bool cancelQueued);
    bool IsIntegrationDone();
    void WaitForIntegration(SubstanceProgress* progress);

    int32_t GetBatchNumber() const { return m_BatchNumber.load(std::memory_order_acquire); }
    void BeginLoadBatch() { m_BatchNumber.fetch_add(1, std::memory_order_acq_rel); }
    bool HasWorker() const { return m_HasWorker; }
    SubstanceContext* GetContext() const { return m_Context; }

    // Worker side: the generation step fills the output map and hands loaded outputs over.
    std::map<uint32_t, ProceduralTexture*>& GetOutputMap() { return m_OutputMap; }
    void SetCurrentOutputs(const SubstanceOutputs& outputs);
    void SwitchBudgetOwner();
    void SetMemoryBudget(ProceduralMaterial& material, bool active, bool grow);
    ProceduralMaterial* GetCurrentMaterial();

    // The kit's callbacks; they find the queue through GetSubstanceSystem.
    static void* OnMalloc(size_t size, size_t alignment);
    static void OnFree(void* pointer);
    static void OnOutputReady(SubstanceHandle* handle, uint32_t outputIndex);
    static void OnMemoryShortage(SubstanceHandle* handle);
    static void OnImageInputNeeded(SubstanceHandle* handle, uintptr_t, uintptr_t inputIndex, uintptr_t, void* request);
    static void OnImageInputReleased(SubstanceHandle* handle, uintptr_t, uintptr_t, uintptr_t, void* request);

    // For tests and benchmarks that step the worker's work on their own thread.
    void ProcessStep();
    size_t GetFinishedCount();

private:
    using RequestList = std::list<GenerationRequest*>;

    static void* ThreadLoop(void* system);
    void LinkWaitingMaterials();
    bool IsEmpty();
    void Integrate();
    static void DestroyRequest(GenerationRequest* request, bool freePixels);
    static GenerationRequest* FindRequest(RequestList& list, const ProceduralMaterial& material);
    template <class Matches>
    void RemoveMatching(Matches matches, bool waitForCurrent);
    void SetWaitingCount();

    SubstanceContext* m_Context = nullptr;
    std::map<uint32_t, ProceduralTexture*> m_OutputMap;
    std::atomic<int32_t> m_BatchNumber{0};
    RequestList m_PendingInputs;
    RequestList m_Queued;
    RequestList m_Finished;
    std::vector<ProceduralMaterial*> m_Waiting;
    std::atomic<int32_t> m_WaitingCount{0};
    Thread m_Worker;
    Mutex m_QueuedLock;
    Mutex m_FinishedLock;
    Mutex m_CurrentLock;
    Mutex m_WaitingLock;
    Mutex m_PendingLock;
    GenerationRequest* m_Current = nullptr;
    ProceduralMaterial* m_BudgetOwner = nullptr;
    Mutex m_BudgetLock;
    std::vector<ProceduralMaterial*> m_Animated;
    int32_t m_ProcessorUsage = 1;
    Mutex m_LinkLock;
    Mutex m_AnimatedLock;
    std::atomic<bool> m_WaitingForIntegration{false};
    Semaphore m_Wake;
    std::atomic<int32_t> m_WakePending{0};
    std::atomic<bool> m_Quit{false};
    bool m_HasWorker = false;
};

// The queue, or null before the archive class starts it and after it cleans it up.
SubstanceSystem* GetSubstanceSystem();
void SetSubstanceSystem(SubstanceSystem* system);

} // namespace Orvex
