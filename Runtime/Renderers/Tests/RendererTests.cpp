/*
 * Checks the per-renderer fields through a mesh renderer: how subset indices follow the material
 * count, how a level's lightmap offset is applied, and how the fields are laid out in a stored
 * record and named in its type tree. The record and type tree tests fix the field order and sizes,
 * so adding, moving or renaming a stored field means updating both.
 */
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using RendererFieldsTest = RendererTest;

TEST_F(RendererFieldsTest, SubsetIndicesFillFromTheMaterialsAndIgnoreIndicesPastThem) {
    MeshRenderer& renderer = MakeMeshRenderer(&MakeCube());
    renderer.SetMaterialCount(2);
    // Asking for the world bounds brings them up to date and clears the dirty state, so the dirty
    // mark checked next can come only from SetSubsetIndex.
    renderer.GetWorldAABB();
    // Index 5 lies past the two materials, so the 9 is dropped. The call still marks the renderer
    // dirty, and the indices read back as 0 and 1, each material's own position.
    renderer.SetSubsetIndex(5, 9);
    EXPECT_TRUE(renderer.IsTransformOrBoundsDirty());
    EXPECT_EQ(renderer.GetSubsetIndex(0), 0);
    EXPECT_EQ(renderer.GetSubsetIndex(1), 1);
    renderer.GetWorldAABB();
    renderer.SetMaterialCount(2);
    EXPECT_FALSE(renderer.IsTransformOrBoundsDirty()) << "an unchanged count marks nothing";
    // The added entry gets its own position, 2, as its subset index.
    renderer.SetMaterialCount(3);
    EXPECT_EQ(renderer.GetSubsetIndex(2), 2);
}

TEST_F(RendererFieldsTest, TheLevelLoaderShiftsOnlyTheLightmapsRenderersUse) {
    struct Case { int32_t index; int32_t offset; bool uses; int32_t shifted; const char* message; };
    // An index of -1 means no lightmap and is left alone. Otherwise the offset is added: 3 + 250
    // gives 253, while 250 + 10 gives 260, which is over the limit, so the index falls back to -1
    // with a message.
    const Case cases[] = {
        {-1, 4, false, -1, ""},
        {0, 4, true, 4, ""},
        {3, 250, true, 253, ""},
        {250, 10, true, -1, "Lightmap index must be less than 256"},
    };
    MeshRenderer& renderer = MakeMeshRenderer(&MakeCube());
    for (const Case& c : cases) {
        renderer.SetLightmapIndex(c.index);
        EXPECT_EQ(Renderer::UsesLevelLightmap(renderer), c.uses) << c.index;
        // Created after the index is set, so it captures just what the offset step prints.
        ConsoleCapture console;
        if (c.uses)
            Renderer::OffsetLevelLightmapIndex(renderer, c.offset);
        EXPECT_EQ(renderer.GetLightmapIndexInt(), c.shifted) << c.index;
        EXPECT_NE(console.GetText().find(c.message), std::string::npos) << c.index;
    }
}

TEST_F(RendererFieldsTest, TheStoredFormPacksTheThreeBoolsAndReadsIntoItsOwnStorage) {
    MeshRenderer& renderer = MakeMeshRenderer(&MakeCube());
    renderer.SetMaterialCount(2);
    // No material with ID 77 is made; the test follows the reference's ID through the record and
    // back.
    renderer.SetMaterial(PPtr<Material>(77), 1);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectRecord(renderer, bytes));
    // After the game object reference (8 bytes): enabled, cast, receive, lightmap index 255, then
    // the tiling and offset (1, 1, 0, 0) with no padding, then the material count.
    ASSERT_GE(bytes.size(), 36u);
    const std::vector<uint8_t> head(bytes.data() + 8, bytes.data() + 12);
    EXPECT_EQ(head, (std::vector<uint8_t>{1, 1, 1, 255}));
    float tiling[4];
    // Copied out because a byte buffer gives no promise of float alignment. The four floats fill
    // bytes 12 to 27, which puts the material count at 28.
    std::memcpy(tiling, bytes.data() + 12, sizeof(tiling));
    EXPECT_EQ(tiling[0], 1.0f);
    EXPECT_EQ(tiling[3], 0.0f);
    int32_t count = 0;
    std::memcpy(&count, bytes.data() + 28, 4);
    EXPECT_EQ(count, 2);

    MeshRenderer& copy = MakeMeshRenderer(nullptr);
    // Taken before the read, since the renderer's material array could go on pointing into the
    // record's buffer. If it did, changing material 1 from 77 to 5 would show up in these bytes.
    const std::vector<uint8_t> stored(bytes.begin(), bytes.end());
    ASSERT_TRUE(ReadObjectRecord(copy, bytes));
    ASSERT_EQ(copy.GetMaterialCount(), 2);
    EXPECT_EQ(copy.GetMaterial(1).GetInstanceID(), 77);
    copy.SetMaterial(PPtr<Material>(5), 1);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), stored) << "setting a material never writes into the buffer it was read from";
}

TEST_F(RendererFieldsTest, TypeTreeNamesTheStoredFields) {
    MeshRenderer& renderer = MakeMeshRenderer(&MakeCube());
    TypeTree tree;
    GenerateTypeTree(renderer, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(std::string(child.m_Name.c_str()));
    // The order matters as much as the names, because it is the order in which the fields are
    // stored.
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_CastShadows", "m_ReceiveShadows",
                                               "m_LightmapIndex", "m_LightmapTilingOffset", "m_Materials",
                                               "m_SubsetIndices", "m_StaticBatchRoot", "m_UseLightProbes",
                                               "m_LightProbeAnchor", "m_SortingLayerID", "m_SortingOrder"}));
    // Steps through the children one by one to the given position. Positions count from 0, so 4 is
    // the lightmap index, 5 its tiling and offset, and 6 the materials.
    const auto child = [](const TypeTree& node, size_t index) -> const TypeTree& {
        return *std::next(node.m_Children.begin(), static_cast<long>(index));
    };
    // Compared with the whole mask because both bits must be set; a test for non-zero would pass
    // with one of them.
    EXPECT_EQ(child(tree, 4).m_MetaFlag & 0x800001u, 0x800001u);
    EXPECT_NE(child(tree, 5).m_MetaFlag & 0x200000u, 0u);
    // The element type of the material array sits two levels down: the first child of m_Materials,
    // then that node's second child.
    EXPECT_EQ(std::string(child(child(child(tree, 6), 0), 1).m_Type.c_str()), "PPtr<Material>");
}

} // namespace
} // namespace Orvex
