// Runtime/IMGUI/Tests/GUIStyleTests.cpp
#include "Runtime/IMGUI/GUIStyle.h"

#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/RecordingIDFunctor.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// In stored order, the four plain states before their four On counterparts; the type tree case
// compares names by position.
const char* const kStateNames[] = {"m_Normal",   "m_Hover",   "m_Active",   "m_Focused",
                                   "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};

// A style with a distinct value in every field.
GUIStyle MakeDistinctStyle() {
    GUIStyle style;
    style.m_Name = "ab";
    // The pointers follow the stored order too, so state i holds background 100 + i and its bytes
    // are the i-th group in DistinctStyleBytes.
    GUIStyleState* states[] = {&style.m_Normal,   &style.m_Hover,   &style.m_Active,   &style.m_Focused,
                               &style.m_OnNormal, &style.m_OnHover, &style.m_OnActive, &style.m_OnFocused};
    for (int i = 0; i < 8; ++i) {
        states[i]->m_Background = 100 + i;
        // Red runs from 0 to 1.75, so a transfer that clamped colours to 1 would show. Multiples
        // of a quarter are exact in a float, which lets the bytes be compared exactly.
        states[i]->m_TextColor = ColorRGBAf(0.25f * i, 0.5f, 0.75f, 1.0f);
    }
    style.m_Border = {1, 2, 3, 4};
    style.m_Margin = {5, 6, 7, 8};
    style.m_Padding = {-1, -2, -3, -4};
    style.m_Overflow = {9, 10, 11, 12};
    style.m_Font = 200;
    style.m_FontSize = 14;
    style.m_FontStyle = 1;
    style.m_Alignment = 4;
    // The two flags of a pair differ, here and in the stretch pair below, so swapping them would
    // change the bytes.
    style.m_WordWrap = true;
    style.m_RichText = false;
    style.m_TextClipping = 1;
    style.m_ImagePosition = 2;
    style.m_ContentOffset = {1.5f, -2.5f};
    style.m_FixedWidth = 32.0f;
    style.m_FixedHeight = 16.0f;
    style.m_StretchWidth = false;
    style.m_StretchHeight = true;
    return style;
}

// The distinct style as the stored layout spells it out, field by field.
const DynamicArray<uint8_t>& DistinctStyleBytes(StoredRecordBytes& bytes) {
    // The length takes four bytes and the two letters are padded to four, making 8 in all.
    bytes.String("ab");
    // A reference takes two ints, the ID and then a zero here. With the four colour floats a state
    // is 24 bytes, and the eight states are 192.
    for (int i = 0; i < 8; ++i)
        bytes.Int32(100 + i).Int32(0).Float(0.25f * i).Float(0.5f).Float(0.75f).Float(1.0f);
    // Border, margin, padding and overflow, four ints each: 64 bytes.
    for (int32_t value : {1, 2, 3, 4, 5, 6, 7, 8, -1, -2, -3, -4, 9, 10, 11, 12})
        bytes.Int32(value);
    // The font reference with its second int, then font size, font style and alignment.
    bytes.Int32(200).Int32(0).Int32(14).Int32(1).Int32(4);
    // Flags are single bytes and the padding comes after the pair, not after each flag, so the two
    // take 4 bytes together.
    bytes.Byte(1).Byte(0).Align();
    bytes.Int32(1).Int32(2).Float(1.5f).Float(-2.5f).Float(32.0f).Float(16.0f);
    // The result refers to what the caller's builder holds, so the builder has to outlive its use.
    return bytes.Byte(0).Byte(1).Align().Get();
}

// Returns false if the writer can't begin or if End reports a failure. End must run before the
// bytes are looked at, as it finishes the cached writing.
bool WriteStyle(GUIStyle& style, DynamicArray<uint8_t>& bytes) {
    MemoryCacheWriter sink(bytes);
    BinaryTransferWriter writer;
    if (!writer.GetCachedWriter().Begin(sink))
        return false;
    writer.Transfer(style, "style");
    return writer.GetCachedWriter().End();
}

// The reader is given the whole buffer as its range. Failure is kept in the reader during the
// transfer and asked for once, after End.
bool ReadStyle(GUIStyle& style, const DynamicArray<uint8_t>& bytes) {
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader;
    reader.GetCachedReader().Begin(source, 0, bytes.size());
    reader.Transfer(style, "style");
    reader.GetCachedReader().End();
    return !reader.HasFailed();
}

TEST(GUIStyleRecord, DefaultStyleHasBlackOpaqueTextAndNoReferences) {
    const GUIStyle style;
    EXPECT_TRUE(style.m_Name.empty());
    for (const GUIStyleState* state :
         {&style.m_Normal, &style.m_Hover, &style.m_Active, &style.m_Focused, &style.m_OnNormal,
          &style.m_OnHover, &style.m_OnActive, &style.m_OnFocused}) {
        EXPECT_EQ(state->m_Background, 0);
        EXPECT_EQ(state->m_TextColor.r, 0.0f);
        // Red 0 with alpha 1 tells the default from a colour of all zeros, which would be
        // invisible text.
        EXPECT_EQ(state->m_TextColor.a, 1.0f);
    }
    for (const RectOffset* offset : {&style.m_Border, &style.m_Margin, &style.m_Padding, &style.m_Overflow})
        EXPECT_EQ(*offset, RectOffset{});
    EXPECT_EQ(style.m_Font, 0);
}

TEST(GUIStyleRecord, WritesTheStoredLayoutAndReadsItBack) {
    GUIStyle style = MakeDistinctStyle();
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteStyle(style, written));
    StoredRecordBytes expected;
    const DynamicArray<uint8_t>& layout = DistinctStyleBytes(expected);
    // Name 8, states 192, offsets 64, font to alignment 20, first flag pair 4, clipping to fixed
    // height 24, last flag pair 4: 316 bytes. A wrong size stops the case before the long hex
    // comparison.
    ASSERT_EQ(written.size(), 316u);
    EXPECT_EQ(HexOf(written), HexOf(layout));

    GUIStyle read;
    // Reading starts from the layout spelled out by hand, not from the bytes just written, so a
    // mistake shared by writer and reader can't cancel itself out. Writing the result again then
    // compares every stored field at once.
    ASSERT_TRUE(ReadStyle(read, layout));
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteStyle(read, again));
    EXPECT_EQ(HexOf(again), HexOf(layout));
    EXPECT_EQ(read.m_Padding, (RectOffset{-1, -2, -3, -4}));
    // The last of the eight states, so its background is 100 + 7.
    EXPECT_EQ(read.m_OnFocused.m_Background, 107);
    EXPECT_EQ(read.m_ContentOffset.y, -2.5f);
    EXPECT_TRUE(read.m_StretchHeight);
}

TEST(GUIStyleRecord, TypeTreeListsTheTwentySixFieldsInOrder) {
    GUIStyle style = MakeDistinctStyle();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.Transfer(style, "m_Style");
    EXPECT_EQ(tree.m_Type, "GUIStyle");

    // One name, eight states, four offsets and thirteen single fields make the 26. The vectors are
    // compared whole, so a changed order fails as much as a changed name or type.
    std::vector<std::pair<std::string, std::string>> expected = {{"m_Name", "string"}};
    for (const char* state : kStateNames)
        expected.emplace_back(state, "GUIStyleState");
    for (const char* offset : {"m_Border", "m_Margin", "m_Padding", "m_Overflow"})
        expected.emplace_back(offset, "RectOffset");
    expected.insert(expected.end(), {{"m_Font", "PPtr<Font>"},
                                     {"m_FontSize", "int"},
                                     {"m_FontStyle", "int"},
                                     {"m_Alignment", "int"},
                                     {"m_WordWrap", "bool"},
                                     {"m_RichText", "bool"},
                                     {"m_TextClipping", "int"},
                                     {"m_ImagePosition", "int"},
                                     {"m_ContentOffset", "Vector2f"},
                                     {"m_FixedWidth", "float"},
                                     {"m_FixedHeight", "float"},
                                     {"m_StretchWidth", "bool"},
                                     {"m_StretchHeight", "bool"}});
    std::vector<std::pair<std::string, std::string>> listed;
    std::vector<uint32_t> flags;
    for (const TypeTree& child : tree.m_Children) {
        listed.emplace_back(child.m_Name.c_str(), child.m_Type.c_str());
        flags.push_back(child.m_MetaFlag);
    }
    // This has to stop the case on a mismatch, because the flags are indexed up to 25 below.
    ASSERT_EQ(listed.size(), 26u);
    EXPECT_EQ(listed, expected);
    // Aligned after the name and after each pair of flags.
    EXPECT_EQ(flags[0] & kMetaAlignAfter, kMetaAlignAfter);
    // Counting from 0, the name is 0, the states 1 to 8, the offsets 9 to 12 and the font 13. That
    // puts m_WordWrap at 17, m_RichText at 18 and m_StretchHeight at 25.
    EXPECT_EQ(flags[18] & kMetaAlignAfter, kMetaAlignAfter);
    EXPECT_EQ(flags[25] & kMetaAlignAfter, kMetaAlignAfter);
    // The first flag of a pair must not align, or padding would separate it from the second and
    // the tree would no longer describe the stored bytes.
    EXPECT_EQ(flags[17] & kMetaAlignAfter, 0u);

    const TypeTree* background = FindTypeTreeChildByPath(tree, "m_Hover.m_Background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->m_Type, "PPtr<Texture2D>");
    // These two children are the two ints each reference takes in the stored layout.
    ASSERT_EQ(background->m_Children.size(), 2u);
    EXPECT_EQ(background->m_Children.front().m_Name, "m_FileID");
    EXPECT_EQ(background->m_Children.back().m_Name, "m_PathID");
    const TypeTree* color = FindTypeTreeChildByPath(tree, "m_Hover.m_TextColor");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->m_Type, "ColorRGBA");
    EXPECT_EQ(color->m_Children.size(), 4u);
    const TypeTree* offset = FindTypeTreeChildByPath(tree, "m_ContentOffset");
    // The flag sits on the vector as a whole; its components carry none.
    EXPECT_EQ(offset->m_MetaFlag & 0x200000u, 0x200000u);
    EXPECT_EQ(offset->m_Children.front().m_MetaFlag, 0u);
    const TypeTree* bottom = FindTypeTreeChildByPath(tree, "m_Overflow.m_Bottom");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->m_Type, "int");
    EXPECT_EQ(bottom->m_ByteSize, 4);
}

TEST(GUIStyleRecord, RemapVisitsEightBackgroundsThenTheFont) {
    // The same references are visited in both modes; the mode decides whether the functor's
    // answers are written back.
    for (const bool readReferences : {false, true}) {
        SCOPED_TRACE(readReferences);
        GUIStyle style;
        style.m_Hover.m_Background = 5;
        style.m_Font = 7;
        RecordingIDFunctor functor;
        RemapPPtrTransfer transfer(0, readReferences);
        transfer.SetGenerateIDFunctor(&functor);
        RemapGUIStyleReferences(transfer, style, kMetaCollectReferences);
        // Hover is the second state, so its 5 comes second. Empty references are visited too, as
        // 0, which keeps the count at nine whatever the style holds.
        const std::vector<std::pair<int32_t, uint32_t>> expected = {{0, 0x40}, {5, 0x40}, {0, 0x40},
                                                                    {0, 0x40}, {0, 0x40}, {0, 0x40},
                                                                    {0, 0x40}, {0, 0x40}, {7, 0x40}};
        EXPECT_EQ(functor.m_Seen, expected);
        // The functor answers with ten times the ID, so 5 becomes 50 and 7 becomes 70 when
        // references are read; otherwise the style stays unchanged.
        EXPECT_EQ(style.m_Hover.m_Background, readReferences ? 50 : 5);
        EXPECT_EQ(style.m_Font, readReferences ? 70 : 7);
        // The flags given for the visit must not stay on the transfer, or they would leak into
        // whatever it handles next.
        EXPECT_EQ(transfer.GetMetaFlags(), kMetaNone);
    }
}

} // namespace
} // namespace Orvex
