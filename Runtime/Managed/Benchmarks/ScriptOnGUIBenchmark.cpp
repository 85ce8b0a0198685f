// Runtime/Managed/Benchmarks/ScriptOnGUIBenchmark.cpp
// One input event (a mouse release) and one repaint through the GUI manager over 50 script
// components whose OnGUI makes 20 buttons each, against the same 1,000 buttons made directly in
// one OnGUI scope per event: the cost of the script passes (layout pass, depth sort, state saved
// and restored, BeginGUI and EndGUI) over the controls themselves. The buttons have no text and
// no background, so neither arm draws; both arms count the heap allocations of a frame after
// warm-up.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/Managed/Benchmarks/BenchmarkScriptScene.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptBehaviourGUICalls.h"
#include "Runtime/Managed/Tests/EngineBehaviourClasses.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// Every global allocation of the program is counted, so a case can report its own; every form is
// replaced, so that a block is always freed by the allocator that made it.
namespace {
std::atomic<int64_t> g_Allocations{0};

void* CountedAllocate(size_t size) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void* CountedAllocateAligned(size_t size, std::align_val_t alignment) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    const size_t align = static_cast<size_t>(alignment);
    if (void* block = std::aligned_alloc(align, (size + align - 1) / align * align))
        return block;
    throw std::bad_alloc();
}
} // namespace

void* operator new(size_t size) {
    return CountedAllocate(size);
}
void* operator new[](size_t size) {
    return CountedAllocate(size);
}
void* operator new(size_t size, std::align_val_t alignment) {
    return CountedAllocateAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return CountedAllocateAligned(size, alignment);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAllocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return CountedAllocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
    return operator new(size, alignment, tag);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, size_t, std::align_val_t) noexcept {
    std::free(block);
}

namespace Orvex {
namespace {

constexpr int kScriptCount = 50;
constexpr int kButtonsPerScript = 20;
constexpr int kButtonCount = kScriptCount * kButtonsPerScript;

int64_t g_Clicks = 0;

const GUIStyle& ButtonStyle() {
    static const GUIStyle style;
    return style;
}

const GUIContent& ButtonContent() {
    static const GUIContent content;
    return content;
}

// Twenty buttons a column, one column a script: the release lands on none of them.
void MakeButtons(GUIState& gui, int column) {
    for (int row = 0; row < kButtonsPerScript; ++row) {
        const Rectf rect{10.0f + 110.0f * static_cast<float>(column), 10.0f + 25.0f * static_cast<float>(row),
                         100.0f, 20.0f};
        if (DoButton(gui, rect, ButtonContent(), ButtonStyle()))
            ++g_Clicks;
    }
}

struct PanelScript : ManagedObject {
    int32_t m_InstanceID;
    void* m_CachedPtr;
    void OnGUI() { MakeButtons(GetGUIState(), 0); }
};

// The engine assembly's entry points around OnGUI do nothing yet either.
struct BenchmarkGUIUtility : ManagedObject {
    static void BeginGUI(int32_t, int32_t, int32_t) {}
    static void EndGUI(int32_t) {}
    static bool EndGUIFromException(ManagedObject*) { return false; }
};

ManagedClass* g_EngineScriptBehaviour = nullptr;

void DefineEngineImage(ManagedImage& image) {
    g_EngineScriptBehaviour = DefineEngineBehaviourClasses<PanelScript>(image).scriptBehaviour;
    ManagedClass* gui = image.DefineClass<BenchmarkGUIUtility>("OrvexEngine", "GUIUtility",
                                                               GetCoreClass(kCoreObject), kManagedTypePublic);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* none = GetCoreType(kCoreVoid);
    constexpr uint32_t kMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
    DefineManagedMethod<&BenchmarkGUIUtility::BeginGUI>(*gui, "BeginGUI", kMethod, none,
                                                        {integer, integer, integer});
    DefineManagedMethod<&BenchmarkGUIUtility::EndGUI>(*gui, "EndGUI", kMethod, none, {integer});
    DefineManagedMethod<&BenchmarkGUIUtility::EndGUIFromException>(
        *gui, "EndGUIFromException", kMethod, GetCoreType(kCoreBoolean), {GetCoreType(kCoreException)});
}

ManagedClass* g_PanelClass = nullptr;

void DefineScriptImage(ManagedImage& image) {
    g_PanelClass =
        image.DefineClass<PanelScript>("Benchmark", "Panel", g_EngineScriptBehaviour, kManagedTypePublic);
    DefineManagedMethod<&PanelScript::OnGUI>(*g_PanelClass, "OnGUI", kManagedMethodPublic,
                                             GetCoreType(kCoreVoid), {});
}

RenderLoopServices g_RenderLoop;

// The engine's classes, the scripting manager over the benchmark images, the GUI manager and 50
// active game objects with one panel each; made once per program.
void EnsureGUIScene() {
    static const bool ready = [] {
        InitGUIManager();
        InstallModuleInterface<GUIScriptCalls>(&GetScriptBehaviourGUICalls());
        InstallModuleInterface<RenderLoopServices>(&g_RenderLoop);
        g_RenderLoop.SetWindowRect(Rectf{0.0f, 0.0f, 1280.0f, 720.0f});
        MakeBenchmarkScriptScene("Orvex OnGUI benchmark",
                                 {&DefineEngineImage, &DefineScriptImage, &g_PanelClass}, kScriptCount);
        return true;
    }();
    benchmark::DoNotOptimize(ready);
}

InputEvent MouseUp() {
    InputEvent event;
    event.type = InputEvent::kMouseUp;
    event.mousePositionX = 1000.0f;
    event.mousePositionY = 700.0f;
    return event;
}

void ReportAllocations(benchmark::State& state, int64_t allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kButtonCount);
}

// An input event and a repaint through the manager's passes over the panels.
void ScriptFrame() {
    GUIManager& manager = GetGUIManager();
    InputEvent input = MouseUp();
    manager.DoGUIEvent(input, true);
    manager.RepaintAll();
}

void BM_ScriptOnGUIFrame(benchmark::State& state) {
    EnsureGUIScene();
    for (int i = 0; i < 3; ++i)
        ScriptFrame();
    const int64_t before = g_Allocations.load();
    for (auto _ : state) {
        ScriptFrame();
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, g_Allocations.load() - before);
    if (GetGUIManager().GetSortedEntries().size() != static_cast<size_t>(kScriptCount))
        state.SkipWithError("not every panel took part in the layout pass");
}
BENCHMARK(BM_ScriptOnGUIFrame);

// The same 1,000 buttons for each of the two events inside one OnGUI scope.
void DirectPass(ObjectGUIState& objectState, int32_t type) {
    GUIState& gui = GetGUIState();
    InputEvent event = MouseUp();
    event.type = type;
    gui.SetEvent(event);
    GUIClip::BeginOnGUI(gui.m_Clip, gui.GetCurrentEvent());
    gui.BeginOnGUI(objectState);
    for (int column = 0; column < kScriptCount; ++column)
        MakeButtons(gui, column);
    gui.EndOnGUI();
    GUIClip::EndOnGUI(gui.m_Clip, gui.GetCurrentEvent());
}

void DirectFrame(ObjectGUIState& objectState) {
    DirectPass(objectState, InputEvent::kMouseUp);
    DirectPass(objectState, InputEvent::kRepaint);
}

void BM_DirectDoButtonFrame(benchmark::State& state) {
    EnsureGUIScene();
    ObjectGUIState objectState;
    for (int i = 0; i < 3; ++i)
        DirectFrame(objectState);
    const int64_t before = g_Allocations.load();
    for (auto _ : state) {
        DirectFrame(objectState);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, g_Allocations.load() - before);
}
BENCHMARK(BM_DirectDoButtonFrame);

} // namespace
} // namespace Orvex
