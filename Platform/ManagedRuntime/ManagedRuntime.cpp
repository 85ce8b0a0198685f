// Platform/ManagedRuntime/ManagedRuntime.cpp
#include "Platform/ManagedRuntime/ManagedRuntime.h"

#include "Platform/ManagedRuntime/ManagedCollector.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedMetadataContainers.h"
#include "Platform/ManagedRuntime/ManagedStaticRoots.h"
#include "Platform/ManagedRuntime/ManagedThread.h"
#include "Runtime/Core/Memory/Allocation.h"

#include <pthread.h>

namespace Orvex {
namespace {

struct RuntimeState {
    ManagedDomain* domain = nullptr;
    pthread_t mainThread{};
    ManagedMetadataVector<ManagedMetadataString> arguments;
    ManagedMetadataString dataDirectory;
};

RuntimeState& GetRuntimeState() {
    static RuntimeState state;
    return state;
}

} // namespace

void ManagedRuntime::Initialize(const char* domainName) {
    RuntimeState& state = GetRuntimeState();
    if (state.domain != nullptr)
        return;
    state.mainThread = pthread_self();
    // One marking thread: the game's heap is a few tens of megabytes, which parallel markers mark
    // no faster, and on a busy machine a collection waits for each of them to be scheduled (a
    // rebuild of the car collection's 600 cards took 1.3 times as long on four cores).
    GC_set_markers_count(1);
    GC_INIT();
    ManagedStaticRoots::Register();
    GC_allow_register_threads();
    // Finalizers run at the engine's safe point, not on whichever thread triggers a collection.
    GC_set_finalize_on_demand(1);
    state.domain = ORVEX_NEW(ManagedDomain, kMemManaged, domainName);
    ManagedCoreLibrary::Register(*state.domain);
    ManagedThread::Attach();
}

bool ManagedRuntime::IsInitialized() {
    return GetRuntimeState().domain != nullptr;
}

bool ManagedRuntime::IsMainThread() {
    return IsInitialized() && pthread_equal(GetRuntimeState().mainThread, pthread_self()) != 0;
}

ManagedDomain* ManagedRuntime::GetDomain() {
    return GetRuntimeState().domain;
}

void ManagedRuntime::SetArguments(int argumentCount, const char* const* arguments) {
    RuntimeState& state = GetRuntimeState();
    state.arguments.clear();
    for (int index = 0; index < argumentCount; ++index)
        state.arguments.emplace_back(arguments[index]);
}

int ManagedRuntime::GetArgumentCount() {
    return static_cast<int>(GetRuntimeState().arguments.size());
}

const char* ManagedRuntime::GetArgument(int index) {
    return GetRuntimeState().arguments[static_cast<size_t>(index)].c_str();
}

void ManagedRuntime::SetDataDirectory(const char* path) {
    GetRuntimeState().dataDirectory = path;
}

const char* ManagedRuntime::GetDataDirectory() {
    return GetRuntimeState().dataDirectory.c_str();
}

} // namespace Orvex
