/*
 * Checks the records a tree database derives from its prototypes when it is refreshed. One test
 * reads sizes, bend factor and materials from a complete prefab. The other refreshes a missing
 * prefab and one without a renderer, and expects console reports and records with nothing to draw.
 */
#include "Runtime/Terrain/TreeDatabase.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TreeDatabaseTest.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

TEST_F(TreeDatabaseTest, APrototypesRecordTakesItsSizesFromTheMeshBounds) {
    AddPrototype(&Oak(true));
    m_Data->GetTreeDatabase().RefreshPrototypes();
    ASSERT_EQ(m_Data->GetTreeDatabase().GetPrototypeRecords().size(), 1u);
    const TreeDatabase::Prototype& oak = *m_Data->GetTreeDatabase().GetPrototypeRecords()[0];
    EXPECT_FLOAT_EQ(oak.treeHeight, 4.0f);
    EXPECT_FLOAT_EQ(oak.treeVisibleHeight, 4.0f);
    // The mesh spans 2 along x, yet the width is 1.9; the aspect ratio follows from it as 1.9 / 4
    // = 0.475.
    EXPECT_FLOAT_EQ(oak.treeWidth, 1.9f);
    EXPECT_FLOAT_EQ(oak.treeAspectRatio, 0.475f);
    EXPECT_EQ(oak.bendFactor, 0.5f);
    ASSERT_EQ(oak.materials.size(), 1u);
    EXPECT_NE(oak.materials[0], nullptr);
    // The imposter material is an object of its own, so setting it up leaves the prefab's material
    // as it was.
    EXPECT_NE(oak.imposterMaterials[0], oak.materials[0]);
    EXPECT_EQ(oak.halfOverCutoff[0], 1.0f) << "no _Cutoff";
}

TEST_F(TreeDatabaseTest, AMissingPrefabOrMeshRendererLeavesTheRecordUndrawnWithAReport) {
    m_Data->SetName("Hills");
    AddPrototype(nullptr);
    AddPrototype(&Oak(false));
    // Has to exist before the refresh, whose reports it captures.
    ConsoleCapture console;
    m_Data->GetTreeDatabase().RefreshPrototypes();
    const std::string text = console.GetText();
    EXPECT_NE(text.find("A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of the "
                        "Hills asset in a scene and make it reference only tree prefabs that exist."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("The tree Oak couldn't be instanced because the prefab contains no valid mesh renderer"),
              std::string::npos)
        << text;
    for (const auto& record : m_Data->GetTreeDatabase().GetPrototypeRecords()) {
        EXPECT_TRUE(record->materials.empty());
        // An undrawn record holds a height of 1, not the 4 of the Oak mesh.
        EXPECT_EQ(record->treeHeight, 1.0f);
    }
}

} // namespace
} // namespace Orvex
