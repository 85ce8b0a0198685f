/*
 * Checks the stored form of AssetBundle from two sides: the type tree generated for it, flattened
 * into one line of text, and a write to memory followed by a read into a second object. The first
 * test fixes field names, types and order, so a change in the transfer code shows up as a
 * difference in the text. The second fixes the values that survive. Bundles made here with Produce
 * are not tracked by the fixture, so each test destroys its own.
 */
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

using AssetBundleStoredFormTest = AssetBundleTest;

// "name:type" of the node and its descendants, depth first, children in brackets.
std::string Describe(const TypeTree& node) {
    // A node named "asset" of type "PPtr<Object>" with two int children becomes
    // "asset:PPtr<Object>[m_FileID:int m_PathID:int]"; a leaf ends after its type.
    std::string text = std::string(node.m_Name.c_str()) + ":" + node.m_Type.c_str();
    if (node.m_Children.empty())
        return text;
    text += "[";
    // The last child is recognised by address, so no space follows it. This needs the loop to bind
    // by reference, since a copy would never have the address of back().
    for (const TypeTree& child : node.m_Children)
        text += Describe(child) + (&child == &node.m_Children.back() ? "" : " ");
    return text + "]";
}

TEST_F(AssetBundleStoredFormTest, TheTypeTreeNamesEveryFieldAsStored) {
    auto* bundle = static_cast<AssetBundle*>(Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    TypeTree tree;
    GenerateTypeTree(*bundle, tree, 0);
    // These pieces start at the type, without a field name, so that one piece can be reused under
    // different names such as "data", "first" or "asset".
    const std::string pptr = "PPtr<Object>[m_FileID:int m_PathID:int]";
    const std::string text = "string[Array:Array[size:int data:char]]";
    const std::string info = "AssetInfo[preloadIndex:int preloadSize:int asset:" + pptr + "]";
    EXPECT_EQ(Describe(tree),
              "Base:AssetBundle[m_Name:" + text + " m_PreloadTable:vector[Array:Array[size:int data:" + pptr +
                  "]] m_Container:map[Array:Array[size:int data:pair[first:" + text + " second:" + info +
                  "]]] m_MainAsset:" + info +
                  " m_ScriptCompatibility:vector[Array:Array[size:int data:AssetBundleScriptInfo[className:" + text +
                  " nameSpace:" + text + " assemblyName:" + text +
                  " hash:unsigned int]]] m_ClassCompatibility:vector[Array:Array[size:int data:pair[first:int "
                  "second:unsigned int]]] m_RuntimeCompatibility:unsigned int]");
    // Describe leaves the version out of its text, so it is checked separately.
    EXPECT_EQ(tree.m_Version, 3);
    DestroySingleObject(bundle);
}

TEST_F(AssetBundleStoredFormTest, ReadingBackKeepsDuplicateNamesAndEveryField) {
    auto* source = static_cast<AssetBundle*>(Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The values are preload index, preload size and asset. Each entry has its own index, 0, 1 and
    // 3, which tells the two "b" entries apart after reading: "a" sorts first, then "b" with 0 and
    // "b" with 3 in the order they were added.
    source->AddAsset("b", {0, 1, 0});
    source->AddAsset("a", {1, 2, 0});
    source->AddAsset("b", {3, 4, 0});
    source->m_ScriptCompatibility.push_back({"Player", "Game", "Assembly-CSharp.dll", 0x1234});
    source->m_ClassCompatibility.push_back({1, 0xABCD});
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*source, bytes, 0));
    auto* copy = static_cast<AssetBundle*>(Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(ReadObjectFromVector(*copy, bytes, 0));
    std::vector<std::pair<std::string, int32_t>> entries;
    for (const auto& [name, info] : copy->GetContainer())
        entries.emplace_back(name, info.preloadIndex);
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int32_t>>{{"a", 1}, {"b", 0}, {"b", 3}}));
    ASSERT_EQ(copy->m_ScriptCompatibility.size(), 1u);
    EXPECT_EQ(copy->m_ScriptCompatibility[0].assemblyName, "Assembly-CSharp.dll");
    EXPECT_EQ(copy->m_ScriptCompatibility[0].hash, 0x1234u);
    ASSERT_EQ(copy->m_ClassCompatibility.size(), 1u);
    EXPECT_EQ(copy->m_ClassCompatibility[0].second, 0xABCDu);
    // The source never sets this field, so 1 is the value a newly produced bundle already has.
    EXPECT_EQ(copy->m_RuntimeCompatibility, 1u);
    DestroySingleObject(source);
    DestroySingleObject(copy);
}

} // namespace
} // namespace Orvex
