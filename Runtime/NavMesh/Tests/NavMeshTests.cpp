// Runtime/NavMesh/Tests/NavMeshTests.cpp
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/Tests/NavMeshTestObjects.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/ResourceImage.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/ContentBuilder/NavMesh/NavMeshTileWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace Orvex {
namespace {

// A 2 x 2-tile set of 2 x 2-cell tiles 4 units wide; `flags` go into every tile header.
std::vector<uint8_t> gridSet(uint32_t tileFlags = 0) {
    NavMeshSetParams params;
    params.tileWidth = params.tileHeight = 4.0f;
    params.tileCapacity = 4;
    params.polysPerTile = 16;
    std::vector<NavMeshSetEntry> entries;
    for (int32_t ty = 0; ty < 2; ++ty) {
        for (int32_t tx = 0; tx < 2; ++tx) {
            NavTileSource tile = MakeGridTile(tx, ty, 2, 4.0f);
            tile.tileFlags = tileFlags;
            tile.climbHeight = 0.4f;
            entries.push_back({NavMeshSetTileHandle(params, uint32_t(entries.size())), WriteNavMeshTile(tile)});
        }
    }
    return WriteNavMeshSet(params, entries);
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(NavMeshAsset, BuildsNavmeshQueryAndHeightSourceAsTheMeshNeeds) {
    NavMesh* plain = NewNavMeshAsset(gridSet());
    plain->CreateRuntimeData();
    ASSERT_NE(plain->GetNavMesh(), nullptr);
    EXPECT_EQ(plain->GetNavMesh()->loadedTileCount(), 4);
    ASSERT_NE(plain->GetQuery(), nullptr);
    EXPECT_EQ(plain->GetHeightSource(), nullptr);

    NavMesh* flat = NewNavMeshAsset(gridSet(1));
    flat->CreateRuntimeData();
    ASSERT_NE(flat->GetHeightSource(), nullptr);
    EXPECT_EQ(flat->GetQuery()->heightSource(), flat->GetHeightSource());

    NavMesh* overTerrain = NewNavMeshAsset(gridSet());
    const HeightmapData heightmap{Vector3f(0, 0, 0), PPtr<Object>(plain->GetInstanceID())};
    overTerrain->SetHeightmaps(&heightmap, 1);
    overTerrain->CreateRuntimeData();
    ASSERT_NE(overTerrain->GetHeightSource(), nullptr);
    EXPECT_FLOAT_EQ(overTerrain->GetHeightSource()->GetVerticalOffset(), 1.05f * 0.4f);
    for (NavMesh* mesh : {plain, flat, overTerrain})
        DestroySingleObject(mesh);
}

TEST(NavMeshAsset, RefusedBlobLogsOnceAndLeavesNoRuntimeData) {
    ConsoleCapture console;
    NavMesh* empty = NewNavMeshAsset({});
    empty->CreateRuntimeData();
    EXPECT_EQ(empty->GetNavMesh(), nullptr);
    EXPECT_EQ(console.GetText(), "");

    std::vector<uint8_t> broken = gridSet();
    broken[0] ^= 0xFF;
    NavMesh* wrong = NewNavMeshAsset(broken);
    wrong->CreateRuntimeData();
    EXPECT_EQ(countOf(console.GetText(), "Creating NavMesh failed"), 1u);
    EXPECT_EQ(wrong->GetNavMesh(), nullptr);
    EXPECT_EQ(wrong->GetQuery(), nullptr);

    // A tile inside the set that is refused releases what was built before it.
    std::vector<uint8_t> badTile = gridSet();
    badTile[40 + 8 + 24] = 0xFF;  // first tile's polygon count becomes negative
    badTile[40 + 8 + 27] = 0xFF;
    NavMesh* refused = NewNavMeshAsset(badTile);
    refused->CreateRuntimeData();
    EXPECT_EQ(countOf(console.GetText(), "Creating NavMesh failed"), 2u);
    EXPECT_EQ(refused->GetNavMesh(), nullptr);
    for (NavMesh* mesh : {empty, wrong, refused})
        DestroySingleObject(mesh);
}

TEST(NavMeshAsset, StoredAssetLoadsBackWithItsRuntimeData) {
    NavMesh* source = NewNavMeshAsset(gridSet());
    const HeightmapData heightmap{Vector3f(1, 2, 3), PPtr<Object>(0)};
    source->SetHeightmaps(&heightmap, 1);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(*source, bytes, 0));
    NavMesh* loaded = NewNavMeshAsset({});
    ASSERT_TRUE(ReadObjectFromVector(*loaded, bytes, 0));
    loaded->OnLoaded(0);
    EXPECT_EQ(loaded->GetMeshData().size(), source->GetMeshData().size());
    ASSERT_EQ(loaded->GetHeightmaps().size(), 1u);
    EXPECT_EQ(loaded->GetHeightmaps()[0].position.z, 3.0f);
    ASSERT_NE(loaded->GetNavMesh(), nullptr);
    EXPECT_NE(loaded->GetHeightSource(), nullptr);
    DestroySingleObject(source);
    DestroySingleObject(loaded);
}

class HeightSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Terrain = NewNavMeshAsset({});
        m_Mesh = NewNavMeshAsset(gridSet());
    }
    void TearDown() override {
        SetITerrainManager(nullptr);
        DestroySingleObject(m_Mesh);
        DestroySingleObject(m_Terrain);
    }

    // The height source's answer at (1, y, 1) over ground at 0 with a terrain at `terrainHeight`.
    dtResult heightAt(float y, float terrainHeight, float offset, float& height) {
        FixedHeightTerrain terrain(m_Terrain->GetInstanceID(), terrainHeight);
        SetITerrainManager(&terrain);
        const HeightmapData heightmap{Vector3f(0, 0, 0), PPtr<Object>(m_Terrain->GetInstanceID())};
        m_Mesh->SetHeightmaps(&heightmap, 1);
        m_Mesh->CreateRuntimeData();
        HeightMeshQuery source;
        source.SetData(&m_Mesh->GetHeightmaps(), offset);
        const dtMeshTile* tile = m_Mesh->GetNavMesh()->tileAtIndex(0);
        const float position[3] = {1.0f, y, 1.0f};
        const dtResult result = source.getHeight(tile, &tile->polys[0], position, &height);
        SetITerrainManager(nullptr);
        return result;
    }

    NavMesh* m_Terrain = nullptr;
    NavMesh* m_Mesh = nullptr;
};

TEST_F(HeightSourceTest, NearestOfDetailAndTerrainWinsAndTiesGoToTheTerrain) {
    struct Case { float probeY; float terrain; float expected; };
    const Case cases[] = {
        {0.3f, 0.5f, 0.5f},   // detail 0.3 below, terrain 0.2 above
        {0.3f, 0.7f, 0.0f},   // detail nearer
        {0.25f, 0.5f, 0.5f},  // equally far
    };
    for (const Case& c : cases) {
        float height = -1.0f;
        EXPECT_EQ(heightAt(c.probeY, c.terrain, 0.0f, height), 0x40000000u);
        EXPECT_FLOAT_EQ(height, c.expected) << c.probeY << " " << c.terrain;
    }
}

TEST_F(HeightSourceTest, OffsetRaisesTheProbeAndNothingKeepsTheOwnHeight) {
    float height = -1.0f;
    // Probe at 0.1 + 0.2: nearer the terrain at 0.5 than the ground at 0.
    EXPECT_EQ(heightAt(0.1f, 0.5f, 0.2f, height), 0x40000000u);
    EXPECT_FLOAT_EQ(height, 0.5f);
    HeightMeshQuery none;
    const dtMeshTile* tile = m_Mesh->GetNavMesh()->tileAtIndex(0);
    const float outside[3] = {-3.0f, 2.5f, -3.0f};
    EXPECT_EQ(none.getHeight(tile, &tile->polys[0], outside, &height), 0x80000000u);
    EXPECT_EQ(height, 2.5f);
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

// A stored navmesh record of no name and no mesh data whose heightmaps lie in a resource image.
class ResourceImageHeightmaps : public ::testing::Test {
protected:
    void SetUp() override {
        char path[] = "/tmp/orvex-navmesh-image-XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        const HeightmapData stored[2] = {{Vector3f(1, 2, 3), PPtr<Object>(0)}, {Vector3f(4, 5, 6), PPtr<Object>(0)}};
        ASSERT_EQ(write(fd, stored, sizeof stored), ssize_t(sizeof stored));
        close(fd);
        m_Path = path;
    }
    void TearDown() override { std::remove(m_Path.c_str()); }

    bool read(NavMesh& mesh, int32_t count, int32_t offset) {
        const int32_t words[] = {0, 0, count, offset};
        DynamicArray<uint8_t> bytes;
        bytes.resize_uninitialized(sizeof words);
        std::memcpy(bytes.data(), words, sizeof words);
        MemoryCacheReader source(bytes);
        BinaryTransferReader reader;
        reader.GetCachedReader().Begin(source, 0, bytes.size());
        ResourceImageGroup group;
        group.images[0] = m_Image.get();
        reader.GetCachedReader().SetResourceImages(group);
        reader.GetCachedReader().SetActiveResourceImage(0);
        mesh.TransferRead(reader);
        reader.GetCachedReader().End();
        return !reader.GetCachedReader().HasActiveResourceImage();
    }

    std::string m_Path;
    std::unique_ptr<ResourceImage> m_Image;
};

TEST_F(ResourceImageHeightmaps, ArePointedAtInPlaceOnlyWhenInsideTheImage) {
    m_Image = std::make_unique<ResourceImage>(m_Path.c_str(), false);
    NavMesh* mesh = NewNavMeshAsset({});
    EXPECT_TRUE(read(*mesh, 2, 0));
    ASSERT_EQ(mesh->GetHeightmaps().size(), 2u);
    EXPECT_FALSE(mesh->GetHeightmaps().owns_data());
    EXPECT_EQ(mesh->GetHeightmaps()[1].position.z, 6.0f);

    ConsoleCapture console;
    struct Case { int32_t count, offset; };
    for (const Case& c : {Case{2, 16}, Case{-1, 0}, Case{0x10000000, 0}}) {
        EXPECT_TRUE(read(*mesh, c.count, c.offset));
        EXPECT_TRUE(mesh->GetHeightmaps().empty()) << c.count << " at " << c.offset;
    }
    EXPECT_NE(console.GetText().find("NavMesh heightmaps lie outside the resource image"), std::string::npos);
    DestroySingleObject(mesh);
    m_Image.reset();
}

} // namespace
} // namespace Orvex
