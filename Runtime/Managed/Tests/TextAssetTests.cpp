#include "Runtime/ObjectModel/TextAsset.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/Tests/ScriptAssetTestImage.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string_view>
#include <vector>

namespace Orvex {
namespace {

using namespace std::string_view_literals;

class TextAssetTest : public testing::Test {
protected:
    ~TextAssetTest() override {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }

    TextAsset* NewTextAsset() {
        auto* asset = dynamic_cast<TextAsset*>(
            Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        EXPECT_NE(asset, nullptr);
        m_Objects.push_back(asset);
        return asset;
    }

    // Script assets enter the scripting manager's script set; it outlives them.
    ScriptingManagerFixture m_Scripting;
    std::vector<Object*> m_Objects;
};

TEST_F(TextAssetTest, IsCreatedByItsClassIDEmpty) {
    EXPECT_STREQ(Object::ClassIDToString(49), "TextAsset");
    EXPECT_EQ(Object::GetSuperClassID(49), 130);
    TextAsset* asset = NewTextAsset();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->GetClassID(), 49);
    EXPECT_EQ(asset->GetText(), "");
    EXPECT_EQ(asset->GetPathName(), "");
    EXPECT_EQ(asset->GetScriptClassName(), "");
}

TEST_F(TextAssetTest, KeepsBinaryContentWhole) {
    TextAsset* asset = NewTextAsset();
    EXPECT_TRUE(asset->SetText("A\0B"sv));
    EXPECT_EQ(asset->GetText().size(), 3u);
    EXPECT_EQ(std::string_view(asset->GetText()), "A\0B"sv);
    EXPECT_TRUE(asset->SetScript("replaced"));
    EXPECT_EQ(asset->GetText(), "replaced");
}

// A kind of text asset that applies its content, as a shader parses it.
class ApplyingTextAsset : public TextAsset {
public:
    using TextAsset::TextAsset;
    bool SetScript(std::string_view text) override {
        ++m_Stored;
        return TextAsset::SetScript(text);
    }
    int m_Stored = 0;
};

TEST_F(TextAssetTest, SetTextStoresThroughTheStoringSetter) {
    ApplyingTextAsset asset(kMemBaseObject, kCreateObjectDefault);
    EXPECT_TRUE(asset.SetText("x"));
    EXPECT_EQ(asset.m_Stored, 1);
    EXPECT_EQ(asset.GetText(), "x");
}

TEST_F(TextAssetTest, StoresNameContentAndPathEachAligned) {
    TextAsset* asset = NewTextAsset();
    asset->SetName("ab");
    asset->SetText("A\0B"sv);
    asset->SetPathName("p/q.txt");
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*asset, bytes, 0));
    const std::vector<uint8_t> expected = {
        2, 0, 0, 0, 'a', 'b', 0,   0,                     // m_Name
        3, 0, 0, 0, 'A', 0,   'B', 0,                     // m_Script
        7, 0, 0, 0, 'p', '/', 'q', '.', 't', 'x', 't', 0, // m_PathName
    };
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);

    TextAsset* copy = NewTextAsset();
    ASSERT_TRUE(ReadObjectFromVector(*copy, bytes, 0));
    EXPECT_STREQ(copy->GetName(), "ab");
    EXPECT_EQ(std::string_view(copy->GetText()), "A\0B"sv);
    EXPECT_EQ(copy->GetPathName(), "p/q.txt");
}

TEST_F(TextAssetTest, DescribesNameContentAndPathAsStrings) {
    TypeTree tree;
    GenerateTypeTree(*NewTextAsset(), tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "TextAsset");
    const char* expected[] = {"m_Name", "m_Script", "m_PathName"};
    ASSERT_EQ(tree.m_Children.size(), std::size(expected));
    auto child = tree.m_Children.begin();
    for (const char* name : expected) {
        EXPECT_EQ(child->m_Name, name);
        EXPECT_EQ(child->m_Type, "string");
        ++child;
    }
}

TEST_F(TextAssetTest, ScriptAssetKeepsItsTextInTheTextAssetAndAnswersItsClassName) {
    auto* script = dynamic_cast<ScriptAsset*>(
        Object::Produce(ScriptAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(script, nullptr);
    m_Objects.push_back(script);
    script->Init("class Mover {}", "Mover", "Game", "TestScripts.dll", false);
    const TextAsset& asText = *script;
    EXPECT_EQ(asText.GetText(), "class Mover {}");
    EXPECT_EQ(asText.GetScriptClassName(), "Mover");

    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*script, bytes, 0));
    auto* copy = dynamic_cast<ScriptAsset*>(
        Object::Produce(ScriptAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(copy, nullptr);
    m_Objects.push_back(copy);
    ASSERT_TRUE(ReadObjectFromVector(*copy, bytes, 0));
    EXPECT_EQ(copy->GetText(), "");
    EXPECT_EQ(copy->GetScriptClassName(), "Mover");
}

} // namespace
} // namespace Orvex
