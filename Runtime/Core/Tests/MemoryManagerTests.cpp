/*
 * Exercises the running memory manager inside the test process: which allocator a label reaches,
 * alignment, freeing and reallocating across labels, out-of-memory reports, and what becomes of
 * large freed blocks. The manager must already be active, since before set-up the labels would
 * answer the fallback heap instead of the names expected here. The tests share that one manager,
 * so they free what they allocate and compare used bytes, resident size or page faults with a
 * reading taken just before. Printed messages are read through a ConsoleCapture opened ahead of
 * the call that prints. The last test covers the separate record of tracked allocations.
 */
#include "Runtime/Core/Memory/MemoryManager.h"

#include "Runtime/Core/Memory/AddressSanitizer.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/ResidentMemory.h"
#include "Runtime/Core/Memory/TrackedAllocations.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <sys/resource.h>

namespace Orvex {
namespace {

// A missing allocator becomes the text "(none)", so the table below can list labels without one
// beside the others. Returning a string also makes EXPECT_EQ compare characters instead of
// addresses.
std::string AllocatorNameOf(MemLabelId label) {
    BaseAllocator* allocator = GetMemoryManager().GetAllocator(label);
    return allocator ? allocator->GetName() : "(none)";
}

TEST(MemoryManager, RoutesEachLabelToItsAllocator) {
    struct Case {
        MemLabelId label;
        const char* allocator;
    };
    // The geometry and texture labels share one allocator. kMemStaticString stays on the fallback
    // heap even while the manager is active. The last two rows, kMemNoLabel and the number 200,
    // must answer null instead of some default.
    const Case cases[] = {
        {kMemDefault, "ALLOC_DEFAULT"},
        {kMemNewDelete, "IOS new_delete"},
        {kMemBaseObject, "ALLOC_GAMEOBJECT"},
        {kMemDynamicGeometry, "ALLOC_GFX"},
        {kMemVertexData, "ALLOC_GFX"},
        {kMemImmediateGeometry, "ALLOC_GFX"},
        {kMemGeometry, "ALLOC_GFX"},
        {kMemBatchedGeometry, "ALLOC_GFX"},
        {kMemTexture, "ALLOC_GFX"},
        {kMemParticles, "ALLOC_DEFAULT"},
        {kMemProfiler, "ALLOC_PROFILER"},
        {kMemMemoryProfiler, "ALLOC_PROFILER"},
        {kMemMemoryProfilerString, "ALLOC_PROFILER"},
        {kMemTempAlloc, "ALLOC_TEMP_THREAD"},
        {kMemStaticString, "ALLOC_FALLBACK"},
        {kMemTempOverflow, "ALLOC_DEFAULT"},
        {kMemWinRTTLS, "ALLOC_DEFAULT"},
        {kMemNoLabel, "(none)"},
        {200, "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllocatorNameOf(c.label), c.allocator) << c.label;
}

TEST(MemoryManager, RaisesAlignmentToAtLeastSixteen) {
    struct Case {
        size_t requested;
        uintptr_t expected;
    };
    // Requests below 16 are lifted to 16, while 32 and 64 are honoured as they are. The size of 24
    // is not a multiple of 16, so blocks packed by size alone would not stay aligned.
    const Case cases[] = {{1, 16}, {4, 16}, {8, 16}, {16, 16}, {32, 32}, {64, 64}};
    for (const Case& c : cases) {
        void* block = AllocateWithLabel(24, c.requested, kMemDefault, 0, "", 0);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % c.expected, 0u) << c.requested;
        FreeWithLabel(block, kMemDefault);
    }
}

// A null block makes reallocation behave as a plain allocation of 40 bytes. Freeing null has to be
// harmless under a heap label and under the temporary label alike.
TEST(MemoryManager, NullPointersAllocateOnReallocAndAreIgnoredOnFree) {
    void* block = ReallocateWithLabel(nullptr, 40, 16, kMemDefault, 0, "", 0);
    ASSERT_NE(block, nullptr);
    FreeWithLabel(block, kMemDefault);
    FreeWithLabel(nullptr, kMemDefault);
    FreeWithLabel(nullptr, kMemTempAlloc);
}

TEST(MemoryManager, BlockFreedUnderTheWrongLabelIsFoundThroughItsOwner) {
    BaseAllocator* gfx = GetMemoryManager().GetAllocator(kMemTexture);
    const size_t usedBefore = gfx->GetUsedBytes();
    void* block = ORVEX_MALLOC(kMemTexture, 300);
    // Used bytes grow by exactly the 300 requested, without header or rounding.
    EXPECT_EQ(gfx->GetUsedBytes(), usedBefore + 300);
    // The label is deliberately not the one used to allocate. The count of the graphics allocator
    // must drop back to its old value, which shows that the free reached the real owner and not
    // the allocator of kMemDefault.
    FreeWithLabel(block, kMemDefault);
    EXPECT_EQ(gfx->GetUsedBytes(), usedBefore);
}

TEST(MemoryManager, TemporaryBlockReallocatedUnderAHeapLabelMovesWithItsContents) {
    char* block = static_cast<char*>(ORVEX_MALLOC(kMemTempAlloc, 64));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetMemoryManager().FindOwner(block)->GetName(), std::string("ALLOC_TEMP_THREAD"));
    // 19 bytes are the 18 characters plus the terminator, which EXPECT_STREQ needs after the move.
    std::memcpy(block, "temporary contents", 19);

    // The reallocation takes over the temporary block, so only the moved one is freed at the end.
    // The owner changes because the new label, not the old block, decides where the new memory
    // comes from.
    char* moved = static_cast<char*>(ReallocateWithLabel(block, 4096, 16, kMemDefault, 0, "", 0));
    ASSERT_NE(moved, nullptr);
    EXPECT_STREQ(moved, "temporary contents");
    EXPECT_EQ(GetMemoryManager().FindOwner(moved)->GetName(), std::string("ALLOC_DEFAULT"));
    FreeWithLabel(moved, kMemDefault);
}

TEST(MemoryManager, OutOfMemoryReportsOnceUnlessAskedForNull) {
    // Sizes that cannot fit a block header fail before the system is asked.
    const size_t impossible = size_t(1) << 31;
    {
        // The inner scope ends this capture before the next one opens. With the option set, the
        // failure is told by the null result alone and nothing may be printed.
        ConsoleCapture console;
        EXPECT_EQ(
            AllocateWithLabel(impossible, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, "", 0),
            nullptr);
        EXPECT_EQ(console.GetText(), "");
    }
    ConsoleCapture console;
    // The requested alignment of 8 shows up as 16 in the report, because it is raised before the
    // attempt. The size 1 << 31 is printed as 2147483648.
    EXPECT_EQ(AllocateWithLabel(impossible, 8, kMemTexture, 0, "Texture.cpp", 77), nullptr);
    // The expected text stops right after "used: ", since the figure that follows depends on what
    // the process has allocated so far.
    const std::string report = "Could not allocate memory: System out of memory!\n"
                               "Trying to allocate: 2147483648B with 16 alignment. MemoryLabel: Texture\n"
                               "Allocation happend at: Line:77 in Texture.cpp\n"
                               "Memory overview\n\n\n[ ALLOC_DEFAULT ] used: ";
    const std::string text = console.GetText();
    // Printed once to the console, then logged as a severe error at the report's line.
    EXPECT_EQ(text.find(report), 0u);
    // Searching from offset 1 skips the copy at offset 0, so a hit proves the second one.
    EXPECT_NE(text.find(report, 1), std::string::npos);
    EXPECT_NE(text.find("\n[ ALLOC_PROFILER ] used: "), std::string::npos);
    EXPECT_NE(text.find("(Filename:  Line: 920)\n\n"), std::string::npos);
}

TEST(MemoryManager, LabelsWithoutAllocatorAreServedByDefaultAndNamedCustom) {
    ConsoleCapture console;
    void* block = AllocateWithLabel(32, 16, 200, 0, "", 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetMemoryManager().FindOwner(block)->GetName(), std::string("ALLOC_DEFAULT"));
    // The free gets the same label without an allocator and has to manage with it as well.
    FreeWithLabel(block, 200);
    EXPECT_NE(console.GetText().find("Memory label 200 has no allocator"), std::string::npos);

    console.Clear();
    // An allocation that fails under label 200 has no label name to print, so the report says
    // "Custom".
    EXPECT_EQ(AllocateWithLabel(size_t(1) << 31, 16, 200, 0, "", 0), nullptr);
    EXPECT_NE(console.GetText().find("MemoryLabel: Custom\n"), std::string::npos);
}

TEST(MemoryManager, OverviewListsRegisteredAllocatorsInOrder) {
    TempString overview;
    GetMemoryManager().AppendMemoryOverview(overview);
    const char* order[] = {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX",
                           "ALLOC_PROFILER"};
    EXPECT_EQ(overview.find("Memory overview\n\n\n[ "), 0u);
    size_t position = 0;
    for (const char* name : order) {
        // Each search starts where the previous name was found, so an allocator listed too early
        // is missed and the test fails.
        const size_t found = overview.find(std::string("[ ") + name + " ] used: ", position);
        ASSERT_NE(found, std::string::npos) << name;
        position = found;
    }
    // The temporary and fallback allocators serve labels but are not part of the overview.
    EXPECT_EQ(overview.find("ALLOC_TEMP_THREAD"), TempString::npos);
    EXPECT_EQ(overview.find("ALLOC_FALLBACK"), TempString::npos);
}

// Writing to the whole block makes the system back its pages with real memory. Without that,
// neither resident size nor page faults would reflect the allocation. A failed ASSERT_NE leaves
// only this helper, not the calling test.
void TouchAndFree(size_t bytes) {
    void* block = ORVEX_MALLOC(kMemDefault, bytes);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, bytes);
    ORVEX_FREE(kMemDefault, block);
}

// A large block freed would have raised the C library's threshold past the next one's size, and
// the next, freed, would have stayed resident in the heap.
TEST(MemoryManager, LargeBlockFreedAfterALargerOneLeavesTheProcess) {
    if (kPoisonsMemory)
        GTEST_SKIP() << "the sanitizer's heap keeps freed blocks in its own quarantine";
    constexpr size_t kMegabyte = 1024 * 1024;
    TouchAndFree(24 * kMegabyte);
    // The baseline is read after the 24 MB block is gone, so only what the 12 MB block leaves
    // behind counts.
    const long before = GetResidentKilobytes();
    TouchAndFree(12 * kMegabyte);
    // A 12 MB block that stayed resident would add about 12288 KB, three times the 4096 KB
    // allowed. The margin leaves room for small unrelated growth.
    EXPECT_LT(GetResidentKilobytes() - before, 4 * 1024);
}

// The count is cumulative for the whole process, other threads included, so only the difference
// between two readings means anything.
long MinorPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A scratch block of a few hundred kilobytes (an encode stream), freed and made again call after
// call, comes back from the heap: in a mapping of its own, or trimmed from the heap's top, each
// call faulted every one of its pages afresh.
TEST(MemoryManager, ScratchBlockMadeAgainFaultsNoFreshPages) {
    if (kPoisonsMemory)
        GTEST_SKIP() << "the sanitizer's heap keeps freed blocks in its own quarantine";
    for (const size_t scratch : {size_t(620 * 1024), size_t(960 * 1024)}) {
        // The first round may fault pages in; the second has to find them still mapped. In pages
        // of 4096 bytes the blocks take 155 and 240, so a block faulted in afresh would go far
        // beyond the limit of 16.
        TouchAndFree(scratch);
        const long before = MinorPageFaults();
        TouchAndFree(scratch);
        EXPECT_LT(MinorPageFaults() - before, 16) << scratch / 4096 << " pages";
    }
}

TEST(TrackedAllocations, DoubleRegistrationIsReportedAndKeepsTheFirstRecord) {
    // The flag supplies the high bits: the message below shows the combined key as c0001234.
    const uint32_t key = 0x1234 | kTrackedVertexOrIndexBuffer;
    RegisterAllocation(key, 100, nullptr, "Vbo.cpp", 10);
    ConsoleCapture console;
    RegisterAllocation(key, 200, nullptr, "Other.cpp", 20);
    EXPECT_EQ(console.GetText(),
              "allocation 0x0xc0001234 already registered @ Vbo.cpp:l10 size 100; now calling "
              "from Other.cpp:l20 size 200?\n \n(Filename:  Line: 1151)\n\n");
    // One call clears the key although it was registered twice, so the refused registration left
    // no second record to remove.
    UnregisterAllocation(key, "", 0);
    EXPECT_FALSE(IsAllocationRegistered(key));
    console.Clear();
    // Removing a key that is no longer registered, or the key 0, is silently ignored.
    UnregisterAllocation(key, "", 0);
    UnregisterAllocation(0, "", 0);
    EXPECT_EQ(console.GetText(), "");
}

} // namespace
} // namespace Orvex
