/*
 * Checks who owns an object's name. Setting a name stores a copy under the object's memory label,
 * unless the text is a built-in name, which is shared; the tests see this by counting live blocks
 * in that label's allocator. NamePass then plays the serializer to check the name field in both
 * directions.
 */
#include "Runtime/ObjectModel/NamedObject.h"

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// Assets live under a label whose allocator nothing else in these tests uses.
constexpr MemLabelId kAssetLabel = kMemTexture;

// Meant to be compared with a count taken earlier in the same test, since the allocator may
// already hold blocks.
size_t LiveBlocks() {
    return GetMemoryManager().GetAllocator(kAssetLabel)->GetNumberOfAllocations();
}

class Asset : public NamedObject {
public:
    Asset() : NamedObject(kAssetLabel, kCreateObjectDefault) {}
};

TEST(NamedObject, IsUnnamedAfterConstruction) {
    Asset asset;
    ASSERT_NE(asset.GetName(), nullptr);
    EXPECT_STREQ(asset.GetName(), "");
}

TEST(NamedObject, SettingTheCurrentNameKeepsTheStoredCopy) {
    const size_t before = LiveBlocks();
    {
        Asset asset;
        asset.SetName("Rock");
        const char* stored = asset.GetName();
        EXPECT_EQ(LiveBlocks(), before + 1);

        // A separate buffer with equal text, so an unchanged pointer shows that SetName compares
        // characters, not addresses.
        const std::string sameText = "Rock";
        asset.SetName(sameText.c_str());
        EXPECT_EQ(asset.GetName(), stored);
        EXPECT_EQ(LiveBlocks(), before + 1);

        asset.SetName("Stone");
        EXPECT_STREQ(asset.GetName(), "Stone");
        EXPECT_EQ(LiveBlocks(), before + 1);

        asset.SetName("TextMesh");
        EXPECT_STREQ(asset.GetName(), "TextMesh");
        EXPECT_EQ(LiveBlocks(), before) << "a built-in name is shared, not copied";
        // Goes back to a copied name; with the shared one the destructor would have no block to
        // release and the last check would prove nothing.
        asset.SetName("Gravel");
    }
    EXPECT_EQ(LiveBlocks(), before) << "the destructor releases the name";
}

// Plays a serializer pass over the name field and records what the transfer function asks of it.
class NamePass {
public:
    NamePass(bool reading, const char* text) : m_Text(text), m_Reading(reading) {}

    bool IsReading() const { return m_Reading; }
    void Transfer(EngineString& value, const char* name) {
        m_Calls += std::string(name) + ";";
        // Reading pushes m_Text into the field and writing fetches the field into m_Text, so one
        // Transfer serves both passes.
        if (m_Reading)
            value = m_Text.c_str();
        else
            m_Text = value.c_str();
    }
    void Align() { m_Calls += "align;"; }

    std::string m_Calls;
    std::string m_Text;

private:
    bool m_Reading;
};

TEST(NamedObject, StoresItsNameAsAnAlignedStringField) {
    const size_t before = LiveBlocks();
    Asset asset;
    NamePass reader(true, "Boulder");
    asset.Transfer(reader);
    EXPECT_EQ(reader.m_Calls, "m_Name;align;");
    EXPECT_STREQ(asset.GetName(), "Boulder");
    EXPECT_EQ(LiveBlocks(), before + 1) << "the name is copied under the object's label";

    NamePass writer(false, "");
    asset.Transfer(writer);
    EXPECT_EQ(writer.m_Calls, "m_Name;align;");
    EXPECT_EQ(writer.m_Text, "Boulder");
    EXPECT_STREQ(asset.GetName(), "Boulder");
}

} // namespace
} // namespace Orvex
