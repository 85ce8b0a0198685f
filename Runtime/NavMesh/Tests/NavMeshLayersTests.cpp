// Runtime/NavMesh/Tests/NavMeshLayersTests.cpp
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/Tests/NavMeshTestObjects.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// Tests the navmesh layer table through its type tree, its lookups and its stored bytes. Each test
// makes its own table here, with the classes registered first and Reset called to fill in the
// defaults that the expectations rely on. The tests own these objects and destroy them with
// DestroySingleObject.
NavMeshLayers* newLayers() {
    EnsureNavMeshTestClasses();
    auto* layers = static_cast<NavMeshLayers*>(
        Object::Produce(NavMeshLayers::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    layers->Reset();
    return layers;
}

// Looks at direct children only and returns the first match, or null. The pointer leads into the
// tree and is valid only as long as the tree is.
const TypeTree* child(const TypeTree& node, const std::string& name) {
    for (const TypeTree& c : node.m_Children)
        if (c.m_Name.c_str() == name)
            return &c;
    return nullptr;
}

TEST(NavMeshLayers, NamesItsThirtyTwoFieldsAndLocksTheBuiltInOnes) {
    NavMeshLayers* layers = newLayers();
    TypeTree tree;
    GenerateTypeTree(*layers, tree, 0);
    DestroySingleObject(layers);
    std::vector<std::string> names;
    // Filtering by type leaves out the fields that are not layers, so positions in the list equal
    // layer indices.
    for (const TypeTree& field : tree.m_Children)
        if (field.m_Type == "NavMeshLayerData")
            names.push_back(field.m_Name.c_str());
    ASSERT_EQ(names.size(), 32u);
    EXPECT_EQ(names[0], "Built-in Layer 0");
    EXPECT_EQ(names[2], "Built-in Layer 2");
    EXPECT_EQ(names[3], "User Layer 0");
    // Three built-in layers come first, so user layer n sits at index n + 3 and index 31 is user
    // layer 28.
    EXPECT_EQ(names[31], "User Layer 28");

    struct Case {
        const char* field;
        uint32_t nameFlag, costFlag;
    };
    // Bit 0x10 is expected on the name of both built-in layers, on the cost of layer 1 only, and
    // on neither for a user layer.
    const Case cases[] = {{"Built-in Layer 0", 0x10, 0}, {"Built-in Layer 1", 0x10, 0x10}, {"User Layer 5", 0, 0}};
    for (const Case& c : cases) {
        const TypeTree* entry = child(tree, c.field);
        ASSERT_NE(entry, nullptr) << c.field;
        EXPECT_EQ(child(*entry, "name")->m_MetaFlag & 0x10, c.nameFlag) << c.field;
        EXPECT_EQ(child(*entry, "cost")->m_MetaFlag & 0x10, c.costFlag) << c.field;
        EXPECT_EQ(child(*entry, "editType")->m_MetaFlag & 0x11, 0x11u) << c.field;
    }
}

TEST(NavMeshLayers, AnswersCostsAndRefusesIndicesOutside) {
    NavMeshLayers* layers = newLayers();
    ConsoleCapture console;
    EXPECT_EQ(layers->GetLayerCost(2), 2.0f);
    EXPECT_EQ(layers->GetLayer(1).name, "Not Walkable");
    EXPECT_EQ(console.GetText(), "");
    // 32 is one past the last layer and -1 one before the first; both must answer a cost of 0 and
    // log the error.
    EXPECT_EQ(layers->GetLayerCost(32), 0.0f);
    EXPECT_EQ(layers->GetLayerCost(-1), 0.0f);
    const std::string text = console.GetText();
    EXPECT_NE(text.find("Index out of bounds"), std::string::npos) << text;
    DestroySingleObject(layers);
}

TEST(NavMeshLayers, KeepsNamesAndCostsThroughItsStoredForm) {
    NavMeshLayers* source = newLayers();
    source->SetLayerCost(7, 4.5f);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*source, bytes, 0));
    NavMeshLayers* loaded = newLayers();
    // Spoils a default in the target before reading, so finding 2 again proves that the stored
    // value replaced it and was not merely there from Reset.
    loaded->SetLayerCost(2, 9.0f);
    ASSERT_TRUE(ReadObjectFromVector(*loaded, bytes, 0));
    EXPECT_EQ(loaded->GetLayerCost(7), 4.5f);
    EXPECT_EQ(loaded->GetLayerCost(2), 2.0f);
    EXPECT_EQ(loaded->GetLayer(2).name, "Jump");
    EXPECT_EQ(loaded->GetLayer(2).editType, 2);
    DestroySingleObject(source);
    DestroySingleObject(loaded);
}

} // namespace
} // namespace Orvex
