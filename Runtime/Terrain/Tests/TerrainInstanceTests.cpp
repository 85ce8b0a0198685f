/*
 * Tests how a terrain instance creates, keeps and drops its sets of renderers for each camera, and
 * how the terrain manager lists terrains and answers height queries. The fixture makes terrains
 * that are enabled and added to the manager, and a cull for the current camera then gives a
 * terrain a set. The tests advance frames, move the terrain, destroy the camera or report a
 * change, and read the number of sets to see what survived. Most of them empty the camera's
 * intermediate list after a cull, before anything can drop the set that filled it.
 */
#include "Runtime/Terrain/TerrainInstance.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/IntermediateRendererList.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

class TerrainInstanceTest : public CameraTest {
protected:
    void SetUp() override {
        RegisterTerrainRenderTestClasses();
        CameraTest::SetUp();
        // The age of a renderer set is counted in frames, so the tests need a time manager in its
        // slot that Frames can advance.
        m_Time = std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault);
        GetManagerContext().m_Managers[kTimeManagerSlot] = m_Time.get();
        m_Manager = static_cast<TerrainManager*>(GetITerrainManager());
        ASSERT_NE(m_Manager, nullptr);
    }
    void TearDown() override {
        // Terrains leave the manager before they are freed, so that its list never points at a
        // dead one, and they are freed before the terrain data they refer to.
        for (auto& terrain : m_Terrains)
            m_Manager->RemoveTerrain(terrain.get());
        m_Terrains.clear();
        for (TerrainData* data : m_Data)
            DestroySingleObject(data);
        // The slot is emptied first, so the context never holds a pointer to a freed time manager.
        GetManagerContext().m_Managers[kTimeManagerSlot] = nullptr;
        m_Time.reset();
        CameraTest::TearDown();
    }
    // An enabled terrain of one level on its own object at the corner.
    TerrainInstance& Terrain(const Vector3f& corner = Vector3f::zero, bool withData = true) {
        GameObject& owner = MakeObject("terrain", corner);
        m_Terrains.push_back(std::make_unique<TerrainInstance>(&owner));
        TerrainInstance& terrain = *m_Terrains.back();
        if (withData) {
            // One level gives 33 samples a side, 1 unit apart. The slope rises with x only and its
            // highest sample, 32 * 900 = 28800, still fits in 16 bits.
            m_Data.push_back(&MakeTerrainData(1, Vector3f(1, 10, 1), [](int32_t x, int32_t) { return int16_t(x * 900); }));
            terrain.SetTerrainData(PPtr<TerrainData>(m_Data.back()->GetInstanceID()));
        }
        terrain.OnEnable();
        // Each new terrain becomes the active one, so after two calls the second is active until a
        // test changes that.
        m_Manager->AddTerrainAndSetActive(&terrain);
        return terrain;
    }
    Camera& CurrentCamera(const Vector3f& position) {
        Camera& camera = MakeCamera("camera", position);
        GetRenderManager().SetCurrentCamera(&camera);
        return camera;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            m_Time->Update();
    }

    std::unique_ptr<TimeManager> m_Time;
    TerrainManager* m_Manager = nullptr;
    std::vector<std::unique_ptr<TerrainInstance>> m_Terrains;
    std::vector<TerrainData*> m_Data;
};

TEST_F(TerrainInstanceTest, NewTerrainHasTheDefaultSettings) {
    // Built without an owner and never enabled or added, so only the values set by construction
    // are read.
    TerrainInstance terrain(nullptr);
    EXPECT_EQ(terrain.treeDistance, 5000.0f);
    EXPECT_EQ(terrain.basemapDistance, 1000.0f);
    EXPECT_EQ(terrain.GetLightmapIndex(), -1);
    EXPECT_EQ(terrain.lightmapSize, 1024);
    EXPECT_EQ(terrain.heightmapPixelError, 5.0f);
    EXPECT_EQ(terrain.editorRenderFlags, 7);
}

TEST_F(TerrainInstanceTest, CullingSubmitsPatchesOnlyToCamerasThatSeeTheLayer) {
    TerrainInstance& terrain = Terrain();
    // A template whose shader declares no splat passes draws the terrain in one pass of its own.
    terrain.materialTemplate = PPtr<Material>(MakePassMaterial(1).GetInstanceID());
    Camera& camera = CurrentCamera(Vector3f(16, 20, -30));
    // Every layer but 4 is visible, so the terrain is skipped while it is on layer 4 and drawn
    // once it moves to layer 0.
    camera.SetCullingMask(~(1u << 4));
    terrain.GetOwner()->SetLayer(4);
    m_Manager->CullAllTerrains(camera.GetCullingMask());
    EXPECT_EQ(terrain.GetRendererSetCount(), 0u);
    terrain.GetOwner()->SetLayer(0);
    CullResults results;
    // This goes through the camera's own culling instead of the manager, which shows that a normal
    // camera cull reaches the terrains.
    camera.Cull(results);
    EXPECT_EQ(terrain.GetRendererSetCount(), 1u);
    EXPECT_GT(camera.GetIntermediateRenderers().GetRendererCount(), 0u) << "the camera's own culling drew it";
    camera.GetIntermediateRenderers().Truncate(0);
}

TEST_F(TerrainInstanceTest, SetUnusedForMoreThan100FramesIsDropped) {
    TerrainInstance& terrain = Terrain();
    Camera& camera = CurrentCamera(Vector3f(16, 20, -30));
    m_Manager->CullAllTerrains(~0u);
    camera.GetIntermediateRenderers().Truncate(0);
    // The limit is exclusive: a set last used 100 frames ago stays, and the one further frame
    // below, the 101st, makes it old enough to drop.
    Frames(100);
    terrain.GarbageCollectRenderers();
    EXPECT_EQ(terrain.GetRendererSetCount(), 1u);
    Frames(1);
    terrain.GarbageCollectRenderers();
    EXPECT_EQ(terrain.GetRendererSetCount(), 0u);
}

TEST_F(TerrainInstanceTest, DestroyedCamerasSetIsDroppedAtTheNextCull) {
    TerrainInstance& terrain = Terrain();
    // A camera of the test's own, so that it can go before the fixture's objects do.
    auto* holder = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::string error;
    holder->ProduceAndAttachComponent(Transform::kClassID, error);
    auto* first = static_cast<Camera*>(holder->ProduceAndAttachComponent(Camera::kClassID, error));
    holder->Activate();
    GetRenderManager().SetCurrentCamera(first);
    m_Manager->CullAllTerrains(~0u);
    ASSERT_EQ(terrain.GetRendererSetCount(), 1u);
    first->GetIntermediateRenderers().Truncate(0);
    // The render manager lets go of the camera before it is destroyed, so it is not left with a
    // dangling current camera.
    GetRenderManager().SetCurrentCamera(nullptr);
    DestroyObjectHighLevel(holder, true);
    CurrentCamera(Vector3f(16, 20, -30));
    // No frame has passed since the cull, so the set cannot go because of its age: only the death
    // of its camera explains the drop.
    terrain.GarbageCollectRenderers();
    EXPECT_EQ(terrain.GetRendererSetCount(), 0u) << "a new camera never inherits a dead camera's set";
}

TEST_F(TerrainInstanceTest, MovingTheTerrainFlushesItsSets) {
    TerrainInstance& terrain = Terrain();
    Camera& camera = CurrentCamera(Vector3f(16, 20, -30));
    m_Manager->CullAllTerrains(~0u);
    camera.GetIntermediateRenderers().Truncate(0);
    const TerrainInstance::CameraRenderers* before = terrain.GetRenderers();
    const TerrainRenderer* renderer = before->terrain.get();
    terrain.GetOwner()->GetTransformComponent()->SetPosition(Vector3f(5, 0, 0));
    // Nothing is told about the move. This cull has to notice that the position differs from the
    // last one and build a new set, seen below as a different renderer.
    m_Manager->CullAllTerrains(~0u);
    camera.GetIntermediateRenderers().Truncate(0);
    EXPECT_EQ(terrain.GetLastPosition(), Vector3f(5, 0, 0));
    ASSERT_NE(terrain.GetRenderers(), nullptr);
    EXPECT_NE(terrain.GetRenderers()->terrain.get(), renderer);
}

TEST_F(TerrainInstanceTest, EnabledListAndActiveTerrain) {
    TerrainInstance& first = Terrain();
    TerrainInstance& second = Terrain(Vector3f(32, 0, 0));
    // Adding a listed terrain again only makes it active: the list below holds it once and in its
    // old place.
    m_Manager->AddTerrainAndSetActive(&first);
    EXPECT_EQ(m_Manager->GetActiveTerrains(), (std::vector<TerrainInstance*>{&first, &second}));
    EXPECT_EQ(m_Manager->GetActiveTerrain(), &first);
    m_Manager->RemoveTerrain(&first);
    EXPECT_EQ(m_Manager->GetActiveTerrain(), nullptr) << "no other terrain takes the active place";
    EXPECT_EQ(m_Manager->GetActiveTerrains(), (std::vector<TerrainInstance*>{&second}));
}

TEST_F(TerrainInstanceTest, HeightQueries) {
    TerrainInstance& terrain = Terrain(Vector3f(10, 3, 20));
    const Object* data = m_Data.back();
    const Heightmap& heightmap = m_Data.back()->GetHeightmap();
    float height = 0;
    // The position is passed in by the caller. World (42, 30) less the corner (10, 20) is local
    // (32, 10), on the last sample in x, and the corner's height of 3 is part of the result.
    EXPECT_TRUE(m_Manager->GetInterpolatedHeight(data, Vector3f(10, 3, 20), Vector3f(42, 0, 30), height));
    EXPECT_EQ(height, 3 + heightmap.GetHeight(32, 10));
    // The far border belongs to the terrain but nothing past it does: local x is 32.01 here.
    EXPECT_FALSE(m_Manager->GetInterpolatedHeight(data, Vector3f(10, 3, 20), Vector3f(42.01f, 0, 30), height));
    EXPECT_FALSE(m_Manager->GetInterpolatedHeight(nullptr, Vector3f(), Vector3f(), height));
    // Here the result is relative to the terrain, without the corner's height of 3, and the y of
    // the query, -100, plays no part.
    EXPECT_EQ(terrain.SampleHeight(Vector3f(42, -100, 52)), heightmap.GetHeight(32, 32));

    // Without data the query returns 0 and logs a message instead of failing.
    TerrainInstance& empty = Terrain(Vector3f(), false);
    ConsoleCapture console;
    EXPECT_EQ(empty.SampleHeight(Vector3f(1, 1, 1)), 0.0f);
    EXPECT_NE(console.GetText().find("no terrain data"), std::string::npos);
}

TEST_F(TerrainInstanceTest, FlushFlagDropsSetsAtOnceAndOthersWaitForTheCull) {
    TerrainInstance& terrain = Terrain();
    Camera& camera = CurrentCamera(Vector3f(16, 20, -30));
    m_Manager->CullAllTerrains(~0u);
    camera.GetIntermediateRenderers().Truncate(0);
    // No cull or collection runs between these calls, so the count shows what the notification
    // itself does: 1 leaves the set in place, 24 drops it at once.
    terrain.OnTerrainChanged(1);
    EXPECT_EQ(terrain.GetRendererSetCount(), 1u);
    terrain.OnTerrainChanged(24);
    EXPECT_EQ(terrain.GetRendererSetCount(), 0u);
}

} // namespace
} // namespace Orvex
