// The terrain level, written by the content builder and loaded back through the persistent manager
// as a level file (on the loading thread, as a background load), stepped by the physics manager:
// the box falls onto the first terrain's height field and rests at the height the terrain answers.
#include "Tools/ContentBuilder/EngineDemo/TerrainLevel.h"

#include "OrvexEngine/TerrainClasses.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Core/Utilities/ITerrainManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainShaderLookup.h"
#include "Runtime/Terrain/Tree.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/ContentBuilder/EngineDemo/Tests/PlayedLevelTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace Orvex {
namespace {

// The level's objects, by path ID.
enum TerrainLevelPathID : int32_t {
    kTerrainReporterScript = 1,
    kWestData,
    kEastData,
    kWestObject,
    kWestCollider = kWestObject + 2,
    kEastObject,
    kEastCollider = kEastObject + 2,
    kDroppedBoxObject,
    kDroppedBoxBody = kDroppedBoxObject + 3,
    kFirstPassShader = kDroppedBoxBody + 2,
    kAddPassShader,
    kBaseMapShader,
    kTerrainMaterial,
    kTerrainScript,
    kWestTerrain,
    kEastTerrain,
    // Its transform and camera follow it.
    kTerrainCamera,
    kDetailBillboardShader = kTerrainCamera + 3,
    kBillboardTreeShader = kDetailBillboardShader + 3,
    kGrassTexture,
    kLeavesRenderTexShader,
    kLeavesShader,
    kTreeMesh,
    kTreeMaterial,
    kTreePrefab,
    // The prefab's transform, mesh filter, mesh renderer and tree component follow it.
    kTreeComponent = kTreePrefab + 4,
    kTerrainLevelObjectCount = kTreeComponent,
};

class TerrainLevelTest : public PlayedLevelTest {
protected:
    TerrainLevelTest() : PlayedLevelTest(kTerrainLevelObjectCount) {
        SetManagerInContext(kScriptMapperSlot, &m_Mapper);
    }
    ~TerrainLevelTest() override {
        // The game objects with their components, then the data before the assets it uses.
        for (int32_t pathID = kTerrainLevelObjectCount; pathID >= 1; --pathID)
            if (auto* gameObject = dynamic_cast<GameObject*>(Find(pathID)))
                DestroyObjectHighLevel(gameObject, true);
        for (TerrainLevelPathID pathID : {kWestData, kEastData})
            DestroySingleObject(Find(pathID));
        for (int32_t pathID = kTerrainLevelObjectCount; pathID >= 1; --pathID)
            if (Object* asset = Find(pathID))
                DestroySingleObject(asset);
        SetManagerInContext(kScriptMapperSlot, nullptr);
    }

    ScriptMapper m_Mapper{kMemManager, kCreateObjectDefault};
};

TEST_F(TerrainLevelTest, TheBoxFallsOntoTheTerrainAndRestsAtItsHeight) {
    ASSERT_TRUE(WriteTerrainLevel(GetLevelPath()));
    Load();
    auto* west = dynamic_cast<TerrainCollider*>(Find(kWestCollider));
    auto* east = dynamic_cast<TerrainCollider*>(Find(kEastCollider));
    auto* body = dynamic_cast<Rigidbody*>(Find(kDroppedBoxBody));
    ASSERT_TRUE(west != nullptr && east != nullptr && body != nullptr);
    ASSERT_NE(west->GetShape(), nullptr);
    ASSERT_NE(east->GetShape(), nullptr);
    EXPECT_EQ(west->GetShape()->getType(), Kit::kShapeHeightField);
    auto* data = dynamic_cast<TerrainData*>(Find(kWestData));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->GetHeightmap().IsValid());

    ConsoleCapture console;
    Step(200);
    EXPECT_EQ(console.GetText(), "DropReporter: OnCollisionEnter with Terrain West\n");
    const Vector3f position = body->GetPosition();
    const float ground = data->GetHeightmap().GetInterpolatedHeight(
        (position.x - kTerrainLevelOffsetX) / kTerrainSide, position.z / kTerrainSide);
    EXPECT_NEAR(position.y - 0.5f, ground, 0.05f);
    EXPECT_NEAR(ground, TerrainLevelGroundHeight(position.x), 0.01f);
}

// Loading enables both terrains' script components, which read their stored settings into the
// instances the terrain manager draws: the data of their own game object and the splat template.
TEST_F(TerrainLevelTest, BothTerrainsLoadEnabledWithTheirDataAndTheSplatTemplate) {
    ASSERT_TRUE(WriteTerrainLevel(GetLevelPath()));
    Load();
    ITerrainManager* manager = GetITerrainManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetActiveTerrains().size(), 2u);
    auto* material = dynamic_cast<Material*>(Find(kTerrainMaterial));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader(), dynamic_cast<Shader*>(Find(kFirstPassShader)));
    for (const auto& [terrain, data] :
         {std::pair{kWestTerrain, kWestData}, std::pair{kEastTerrain, kEastData}}) {
        auto* component = dynamic_cast<ScriptBehaviour*>(Find(terrain));
        ASSERT_NE(component, nullptr);
        auto* fields = reinterpret_cast<TerrainLayout*>(component->GetInstance());
        ASSERT_NE(fields, nullptr);
        EXPECT_EQ(fields->m_TreeDistance, 5000.0f);
        ASSERT_NE(fields->m_TerrainInstance, 0);
        const TerrainInstance& instance = *reinterpret_cast<TerrainInstance*>(fields->m_TerrainInstance);
        EXPECT_EQ(instance.GetTerrainData().GetInstanceID(), Find(data)->GetInstanceID());
        EXPECT_EQ(instance.materialTemplate.GetInstanceID(), material->GetInstanceID());
        EXPECT_EQ(instance.GetOwner(), component->GetGameObject());
    }
}

// The first terrain carries grass over its four patches and a ring of trees of one prototype, whose
// leaves' shader names the form its pictures are rendered with; the shaders the renderers find by
// name are in the script mapper.
TEST_F(TerrainLevelTest, TheFirstTerrainCarriesGrassAndTreesAndTheirShadersAreFoundByName) {
    {
        TerrainLevel level;
        ASSERT_TRUE(level.Build());
        ASSERT_EQ(level.GetObjects().Get().size(), size_t(kTerrainLevelObjectCount));
        for (const char* name :
             {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
              "Hidden/TerrainEngine/Details/Vertexlit", "Hidden/TerrainEngine/Details/WavingDoublePass",
              "Hidden/TerrainEngine/BillboardTree", "Nature/Soft Occlusion Leaves"})
            EXPECT_NE(m_Mapper.FindShader(name), nullptr) << name;
        ASSERT_TRUE(level.GetObjects().Write(GetLevelPath()));
    }
    // Headless, without a device, the shaders load unparsed: what the level stores is checked.
    ConsoleCapture console;
    Load();
    auto* data = dynamic_cast<TerrainData*>(Find(kWestData));
    ASSERT_NE(data, nullptr);
    DetailDatabase& details = data->GetDetailDatabase();
    EXPECT_EQ(details.GetDetailPrototypes().size(), 1u);
    EXPECT_EQ(details.GetPatchCount(), kTerrainDetailPatches);
    for (int32_t y = 0; y < kTerrainDetailPatches; ++y)
        for (int32_t x = 0; x < kTerrainDetailPatches; ++x)
            EXPECT_FALSE(details.IsPatchEmpty(x, y));
    TreeDatabase& trees = data->GetTreeDatabase();
    EXPECT_EQ(trees.GetInstances().size(), size_t(kTerrainTreeCount));
    ASSERT_EQ(trees.GetPrototypeRecords().size(), 1u);
    const TreeDatabase::Prototype& oak = *trees.GetPrototypeRecords()[0];
    EXPECT_EQ(oak.materials.size(), 1u);
    auto* leaves = dynamic_cast<Shader*>(Find(kLeavesShader));
    ASSERT_NE(leaves, nullptr);
    ASSERT_EQ(leaves->GetDependencies().size(), 1u);
    EXPECT_EQ(leaves->GetDependencies()[0].GetInstanceID(), Find(kLeavesRenderTexShader)->GetInstanceID());
    EXPECT_FLOAT_EQ(oak.treeHeight, 4);
    auto* material = dynamic_cast<Material*>(Find(kTreeMaterial));
    ASSERT_NE(material, nullptr);
    const auto texture = material->GetSavedProperties().texEnvs.find(TerrainPropertyID("_MainTex"));
    ASSERT_NE(texture, material->GetSavedProperties().texEnvs.end()) << "the leaves keep their texture";
    EXPECT_EQ(texture->second.m_Texture.GetInstanceID(), Find(kGrassTexture)->GetInstanceID());
    const Vector3f first = trees.GetInstances()[0].position;
    EXPECT_NEAR(first.y * data->GetHeightmap().GetSize().y,
                TerrainLevelGroundHeight(kTerrainLevelOffsetX + first.x * kTerrainSide), 0.05f)
        << "the trees stand on the ground";
    EXPECT_NE(dynamic_cast<Tree*>(Find(kTreeComponent)), nullptr);
    EXPECT_FALSE(dynamic_cast<GameObject*>(Find(kTreePrefab))->IsActive())
        << "the prefab is not drawn itself";
}

} // namespace
} // namespace Orvex
