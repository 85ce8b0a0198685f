#include "Runtime/Core/Utilities/SharedNameString.h"

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// Names are copied under a label whose allocator nothing else in these tests uses.
constexpr MemLabelId kNameLabel = kMemTexture;

size_t LiveNameBlocks() {
    return GetMemoryManager().GetAllocator(kNameLabel)->GetNumberOfAllocations();
}

TEST(SharedNameString, ConstantTableTextsAreSharedWithoutAllocating) {
    const size_t before = LiveNameBlocks();
    for (const char* text : {"", "TextMesh"}) {
        SharedNameString first;
        SharedNameString second;
        first.Assign(text, kNameLabel);
        second.Assign(text, kNameLabel);
        EXPECT_STREQ(first.c_str(), text);
        EXPECT_EQ(first.c_str(), second.c_str()) << "both point at the table's one text";
        first.Release();
        EXPECT_EQ(LiveNameBlocks(), before);
    }
    EXPECT_EQ(LiveNameBlocks(), before);
}

TEST(SharedNameString, EmptyHandlesReadAsTheEmptyText) {
    SharedNameString neverAssigned;
    SharedNameString emptied;
    emptied.Assign("Player", kNameLabel);
    emptied.SetEmpty();
    EXPECT_STREQ(neverAssigned.c_str(), "");
    EXPECT_STREQ(emptied.c_str(), "");
}

TEST(SharedNameString, OwnedCopyIsFreedOnceAfterTheLastRelease) {
    const size_t before = LiveNameBlocks();
    SharedNameString original;
    original.Assign("Main Camera", kNameLabel);
    EXPECT_EQ(LiveNameBlocks(), before + 1);

    SharedNameString first(original);
    SharedNameString second;
    second = first;
    EXPECT_EQ(second.c_str(), original.c_str()) << "copies share the text";
    EXPECT_EQ(LiveNameBlocks(), before + 1);

    original.Release();
    first.Release();
    EXPECT_EQ(LiveNameBlocks(), before + 1);
    EXPECT_STREQ(second.c_str(), "Main Camera");
    second.Release();
    EXPECT_EQ(LiveNameBlocks(), before);
}

TEST(SharedNameString, OwnedCopyTextFollowsAFourByteHeaderInASixteenByteAlignedBlock) {
    SharedNameString name;
    name.Assign("Directional Light", kNameLabel);
    const uintptr_t text = reinterpret_cast<uintptr_t>(name.c_str());
    EXPECT_EQ(text % 16, 4u);
    EXPECT_EQ(
        GetMemoryManager().GetAllocator(kNameLabel)->GetRequestedSize(reinterpret_cast<void*>(text - 4)),
        std::strlen("Directional Light") + 5);
}

TEST(SharedNameString, ReassigningOrCopyingAHandleOntoItselfKeepsItsText) {
    const size_t before = LiveNameBlocks();
    SharedNameString name;
    name.Assign("Enemy", kNameLabel);
    name.Assign(name.c_str(), kNameLabel);
    EXPECT_STREQ(name.c_str(), "Enemy");
    SharedNameString& alias = name;
    name = alias;
    EXPECT_STREQ(name.c_str(), "Enemy");
    name.Release();
    EXPECT_EQ(LiveNameBlocks(), before);
}

TEST(SharedNameString, CountStopsAtItsLimitInsteadOfFreeingALiveText) {
    // 65,537 handles to one text: one more than the 16-bit count holds, plus one.
    constexpr size_t kHandleCount = 65537;
    const size_t before = LiveNameBlocks();
    std::vector<SharedNameString> handles(kHandleCount);
    handles[0].Assign("Crowd", kNameLabel);
#if defined(__SANITIZE_ADDRESS__)
    // The saturated block is kept for good, by design. Marked by address, since the block may be
    // one the allocator made earlier and kept for reuse.
    __lsan_ignore_object(handles[0].c_str());
#endif
    for (size_t i = 1; i < kHandleCount; ++i)
        handles[i] = handles[0];

    for (size_t i = 1; i < kHandleCount; ++i)
        handles[i].Release();
    EXPECT_EQ(LiveNameBlocks(), before + 1);
    EXPECT_STREQ(handles[0].c_str(), "Crowd");

    // Once the count has saturated the number of live handles is unknown, so the block stays.
    handles[0].Release();
    EXPECT_EQ(LiveNameBlocks(), before + 1);
}

} // namespace
} // namespace Orvex
