/*
 * Checks that one terrain can be loaded on a second thread while the main thread selects levels
 * and fills vertices for another. A stored terrain is first serialized to bytes, which the loader
 * then reads into an object of its own. Results are looked at only after the join, and the main
 * thread finishes the load with OnLoaded.
 */
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// A terrain read and prepared on a loading thread, as a background load does, while the main
// thread chooses and fills the patches of another terrain: the loading step touches only its own
// object and uploads nothing.
TEST(TerrainLoadingConcurrency, OneTerrainLoadsWhileAnotherRenders) {
    RegisterTerrainTestClasses();
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    TerrainData& stored = MakeTerrainData(2, Vector3f(1, 50, 1), [](int32_t x, int32_t z) { return int16_t(x * 50 + z); });
    // The splat settings are made before the write below, so that they are part of the bytes the
    // loader reads.
    stored.GetSplatDatabase().SetAlphamapResolution(64);
    stored.GetSplatDatabase().SetBaseMapResolution(64);
    stored.GetSplatDatabase().GetSplatPrototypes().emplace_back();
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(stored, bytes, 0));
    TerrainData& drawn = MakeTerrainData(3, Vector3f(1, 50, 1), [](int32_t x, int32_t z) { return int16_t((x * z) % 3000); });
    TerrainRenderer renderer(PPtr<TerrainData>(drawn.GetInstanceID()), Vector3f(), -1);

    TerrainData* loaded = nullptr;
    // The loader writes only its own object and the loaded pointer, and the main thread leaves
    // both alone until the join. A failed assertion in here ends the lambda, not the test.
    std::thread loader([&] {
        loaded = static_cast<TerrainData*>(Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_TRUE(ReadObjectFromVector(*loaded, bytes, 0));
        loaded->OnLoadedThreaded();
    });
    // A patch has 17 * 17 = 289 vertices of 8 floats each.
    std::vector<float> vertices(289 * 8);
    for (int frame = 0; frame < 20; ++frame) {
        // The camera moves 6 units a frame, from x = 0 to 114, so the choice of levels keeps
        // changing while the loader runs.
        renderer.SelectLODs(Vector3f(float(frame * 6), 20, 10), 2.0f, 0, 100);
        renderer.RestrictLODDifferences();
        drawn.GetHeightmap().FillPatchVertices(vertices.data(), frame % 8, 1, 0, &renderer);
    }
    loader.join();
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->GetSplatDatabase().GetBaseMap(), nullptr);
    EXPECT_EQ(loaded->GetSplatDatabase().GetBaseMap()->GetInstanceID(), 0) << "registered only on the main thread";
    // The stored sample at x = 3, z = 2 was 3 * 50 + 2 = 152, so the heights survived the trip
    // through the bytes.
    EXPECT_EQ(loaded->GetHeightmap().GetHeightValue(3, 2), 152);
    loaded->OnLoaded(3);
    EXPECT_NE(loaded->GetSplatDatabase().GetBaseMap()->GetInstanceID(), 0);
    DestroySingleObject(loaded);
    DestroySingleObject(&drawn);
    DestroySingleObject(&stored);
    SetGfxDevice(nullptr);
}

} // namespace
} // namespace Orvex
