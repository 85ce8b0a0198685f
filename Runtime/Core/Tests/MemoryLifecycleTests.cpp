// These tests run in a program whose global allocation operators are the engine's and whose main
// never brings the runtime up, so each scenario starts from the state of a fresh process: it runs
// in a forked child and reports the checks that failed through its exit status.
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace Orvex {
namespace {

class Checks {
public:
    void Expect(bool condition, const char* what) {
        if (!condition) {
            std::fprintf(stderr, "check failed: %s\n", what);
            ++m_Failures;
        }
    }
    [[noreturn]] void Exit() { _exit(m_Failures); }

private:
    int m_Failures = 0;
};

#define CHECK_THAT(checks, condition) (checks).Expect((condition), #condition)

const char* OwnerName(const void* pointer) {
    BaseAllocator* owner = GetMemoryManager().FindOwner(pointer);
    return owner ? owner->GetName() : "(none)";
}

class MemoryLifecycle : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

TEST_F(MemoryLifecycle, OperatorNewOfZeroGivesDistinctAlignedBlocks) {
    char* first = static_cast<char*>(::operator new(0));
    char* second = static_cast<char*>(::operator new(0));
    EXPECT_NE(first, second);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % 16, 0u);
    ::operator delete(first);
    ::operator delete(second);
}

TEST_F(MemoryLifecycle, FallbackHeapServesEveryLabelBeforeSetUp) {
    EXPECT_EXIT(
        {
            Checks checks;
            MemoryManager& manager = GetMemoryManager();
            CHECK_THAT(checks, !manager.IsActive());
            CHECK_THAT(checks,
                       std::strcmp(manager.GetAllocator(kMemDefault)->GetName(), "ALLOC_FALLBACK") == 0);
            CHECK_THAT(checks,
                       std::strcmp(manager.GetAllocator(kMemNewDelete)->GetName(), "ALLOC_FALLBACK") == 0);
            // Static constructors, GoogleTest's among them, already allocated through the engine's operators.
            int* fromNew = new int(7);
            CHECK_THAT(checks, std::strcmp(OwnerName(fromNew), "ALLOC_FALLBACK") == 0);
            delete fromNew;
            void* temporary = ORVEX_MALLOC(kMemTempAlloc, 100);
            CHECK_THAT(checks, std::strcmp(OwnerName(temporary), "ALLOC_FALLBACK") == 0);
            FreeWithLabel(temporary, kMemTempAlloc);
            checks.Exit();
        },
        testing::ExitedWithCode(0), "");
}

void* AllocateTemporaryWithoutStack(void* result) {
    // A raw system thread never attached to the memory manager has no temporary stack.
    void* block = ORVEX_MALLOC(kMemTempAlloc, 48);
    *static_cast<std::string*>(result) = OwnerName(block);
    FreeWithLabel(block, kMemTempAlloc);
    return nullptr;
}

TEST_F(MemoryLifecycle, SetUpRoutesLabelsAndTearDownFallsBackForGood) {
    EXPECT_EXIT(
        {
            Checks checks;
            MemoryManager& manager = GetMemoryManager();
            void* early = ORVEX_MALLOC(kMemDefault, 64);

            Thread::SetMainThreadID();
            AttachMainThreadMemory();
            CHECK_THAT(checks, manager.IsActive());
            CHECK_THAT(checks,
                       std::strcmp(manager.GetAllocator(kMemNewDelete)->GetName(), "IOS new_delete") == 0);
            int* fromNew = new int(7);
            CHECK_THAT(checks, std::strcmp(OwnerName(fromNew), "IOS new_delete") == 0);
            void* temporary = ORVEX_MALLOC(kMemTempAlloc, 100);
            CHECK_THAT(checks, std::strcmp(OwnerName(temporary), "ALLOC_TEMP_THREAD") == 0);
            FreeWithLabel(temporary, kMemTempAlloc);
            // A block from before set-up is still freed by its owner.
            FreeWithLabel(early, kMemDefault);

            std::string ownerWithoutStack;
            pthread_t raw;
            pthread_create(&raw, nullptr, &AllocateTemporaryWithoutStack, &ownerWithoutStack);
            pthread_join(raw, nullptr);
            CHECK_THAT(checks, ownerWithoutStack == "ALLOC_DEFAULT");

            void* survivor = ORVEX_MALLOC(kMemDefault, 64);
            DetachMainThreadMemory();
            CHECK_THAT(checks, !manager.IsActive());
            CHECK_THAT(checks, manager.GetRegisteredAllocatorCount() == 0);
            // Blocks of the destroyed allocators are left alone; allocation goes on from the fallback heap.
            FreeWithLabel(survivor, kMemDefault);
            delete fromNew;
            void* late = ORVEX_MALLOC(kMemDefault, 64);
            CHECK_THAT(checks, late != nullptr && std::strcmp(OwnerName(late), "ALLOC_FALLBACK") == 0);
            FreeWithLabel(late, kMemDefault);

            // The allocators are built once per process.
            AttachMainThreadMemory();
            CHECK_THAT(checks, !manager.IsActive());
            checks.Exit();
        },
        testing::ExitedWithCode(0), "");
}

struct PastTearDown {
    pthread_barrier_t attached;
    pthread_barrier_t tornDown;
    std::string owner;
};

// An engine thread that still runs after the main thread tore the allocators down keeps its stack.
void* AllocateTemporaryPastTearDown(void* argument) {
    PastTearDown& state = *static_cast<PastTearDown*>(argument);
    GetMemoryManager().AttachThread(0);
    pthread_barrier_wait(&state.attached);
    pthread_barrier_wait(&state.tornDown);
    void* block = ORVEX_MALLOC(kMemTempAlloc, 48);
    state.owner = OwnerName(block);
    FreeWithLabel(block, kMemTempAlloc);
    return nullptr;
}

TEST_F(MemoryLifecycle, ThreadStackOutlivingTearDownNoLongerServesTheTemporaryLabel) {
    EXPECT_EXIT(
        {
            Checks checks;
            Thread::SetMainThreadID();
            AttachMainThreadMemory();
            PastTearDown state;
            pthread_barrier_init(&state.attached, nullptr, 2);
            pthread_barrier_init(&state.tornDown, nullptr, 2);
            pthread_t raw;
            pthread_create(&raw, nullptr, &AllocateTemporaryPastTearDown, &state);
            pthread_barrier_wait(&state.attached);
            DetachMainThreadMemory();
            pthread_barrier_wait(&state.tornDown);
            pthread_join(raw, nullptr);
            CHECK_THAT(checks, state.owner == "ALLOC_FALLBACK");
            checks.Exit();
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace Orvex
