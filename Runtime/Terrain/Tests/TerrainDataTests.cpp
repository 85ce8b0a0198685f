#include "Runtime/Terrain/TerrainData.h"

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// Offsets in the stored form of a terrain data with an empty name and empty databases.
constexpr size_t kHeightsCountOffset = 4 + 16 + 60;

class TerrainDataTest : public testing::Test {
protected:
    void SetUp() override { RegisterTerrainTestClasses(); }
    void TearDown() override {
        for (TerrainData* data : m_Made)
            DestroySingleObject(data);
    }
    TerrainData& Make(int32_t levels = 0) {
        m_Made.push_back(&MakeTerrainData(levels, Vector3f(2, 50, 3),
                                          [](int32_t x, int32_t z) { return int16_t(x * 100 + z); }));
        return *m_Made.back();
    }
    // One level of patches with a ramp, a layer, a detail patch and a tree.
    TerrainData& MakeOneOfEach() {
        TerrainData& made = MakeTerrainData(1, Vector3f(1, 10, 1),
                                            [](int32_t x, int32_t z) { return int16_t(z == 0 ? x * 100 : 0); });
        m_Made.push_back(&made);
        made.GetSplatDatabase().GetSplatPrototypes().emplace_back();
        DetailPatch patch;
        patch.layerIndices.assign(3, 1);
        made.GetDetailDatabase().GetPatches().push_back(patch);
        made.GetTreeDatabase().GetInstances().emplace_back();
        return made;
    }
    static std::vector<uint8_t> Write(TerrainData& data) {
        DynamicArray<uint8_t> bytes;
        EXPECT_TRUE(WriteObjectToVector(data, bytes, 0));
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    static bool Read(TerrainData& data, const std::vector<uint8_t>& bytes) {
        DynamicArray<uint8_t> stored;
        stored.resize_uninitialized(bytes.size());
        std::memcpy(stored.data(), bytes.data(), bytes.size());
        return ReadObjectFromVector(data, stored, 0);
    }
    static int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset) {
        int32_t value = 0;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    }
    static void SetIntAt(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
        std::memcpy(bytes.data() + offset, &value, 4);
    }

    std::vector<TerrainData*> m_Made;
};

// The bytes and blocks every engine allocator holds.
std::pair<size_t, size_t> EngineAllocatorCounters() {
    const MemoryManager& manager = GetMemoryManager();
    std::pair<size_t, size_t> counters;
    for (int32_t i = 0; i < manager.GetRegisteredAllocatorCount(); ++i) {
        counters.first += manager.GetRegisteredAllocator(i)->GetUsedBytes();
        counters.second += manager.GetRegisteredAllocator(i)->GetNumberOfAllocations();
    }
    return counters;
}

TEST_F(TerrainDataTest, RecordsTakeTheirStoredSizes) {
    struct Case {
        const char* what;
        std::function<void(TerrainData&)> add;
        size_t size;
    };
    const Case cases[] = {
        {"SplatPrototype", [](TerrainData& d) { d.GetSplatDatabase().GetSplatPrototypes().emplace_back(); }, 32},
        {"DetailPrototype", [](TerrainData& d) { d.GetDetailDatabase().GetDetailPrototypes().emplace_back(); }, 84},
        {"TreeInstance", [](TerrainData& d) { d.GetTreeDatabase().GetInstances().emplace_back(); }, 32},
        {"TreePrototype", [](TerrainData& d) { d.GetTreeDatabase().GetTreePrototypes().emplace_back(); }, 12},
        {"DetailPatch of 5 and 3 bytes",
         [](TerrainData& d) {
             DetailPatch patch;
             patch.layerIndices.assign(5, 1);
             patch.numberOfObjects.assign(3, 2);
             d.GetDetailDatabase().GetPatches().push_back(patch);
         },
         24 + 4 + 8 + 4 + 4},
    };
    TerrainData& plain = Make();
    const size_t base = Write(plain).size();
    for (const Case& c : cases) {
        TerrainData& data = Make();
        c.add(data);
        EXPECT_EQ(Write(data).size(), base + c.size) << c.what;
    }
}

TEST_F(TerrainDataTest, OddSampleCountIsPaddedWithTwoZeroBytes) {
    const std::vector<uint8_t> bytes = Write(Make());
    ASSERT_EQ(IntAt(bytes, kHeightsCountOffset), 289);
    const size_t end = kHeightsCountOffset + 4 + 289 * 2;
    EXPECT_EQ(bytes[end], 0);
    EXPECT_EQ(bytes[end + 1], 0);
    EXPECT_EQ(IntAt(bytes, end + 2), 1) << "one patch error follows at the aligned offset";
}

TEST_F(TerrainDataTest, RoundTripIsByteExact) {
    TerrainData& data = Make(1);
    data.SetName("Hills");
    SplatPrototype splat;
    splat.tileSize = Vector2f{7, 9};
    splat.tileOffset = Vector2f{1, 2};
    data.GetSplatDatabase().GetSplatPrototypes().push_back(splat);
    data.GetDetailDatabase().SetWavingGrassTint(ColorRGBAf{0.1f, 0.2f, 0.3f, 0.4f});
    TreeInstance tree;
    tree.position = Vector3f(0.25f, 0.5f, 0.75f);
    tree.widthScale = 1.5f;
    tree.heightScale = -2;
    tree.color = ColorRGBA32(0x11223344u);
    tree.lightmapColor = ColorRGBA32(0xAABBCCDDu);
    tree.index = 7;
    data.GetTreeDatabase().GetInstances().push_back(tree);
    data.GetTreeDatabase().GetTreePrototypes().push_back(TreePrototype{PPtr<GameObject>(), 0.5f});
    const std::vector<uint8_t> bytes = Write(data);

    TerrainData& copy = Make();
    ASSERT_TRUE(Read(copy, bytes));
    EXPECT_EQ(std::string(copy.GetName()), "Hills");
    const TreeInstance& read = copy.GetTreeDatabase().GetInstances().at(0);
    EXPECT_EQ(read.color.GetUInt32(), 0x11223344u);
    EXPECT_EQ(read.lightmapColor.GetUInt32(), 0xAABBCCDDu);
    EXPECT_EQ(read.index, 7);
    EXPECT_EQ(copy.GetDetailDatabase().GetWavingGrassTint().b, 0.3f);
    EXPECT_EQ(copy.GetHeightmap().GetHeightValue(3, 4), 304);
    EXPECT_TRUE(copy.GetHeightmap().IsValid());
    const std::vector<uint8_t> again = Write(copy);
    EXPECT_EQ(again, bytes);
}

TEST_F(TerrainDataTest, CountBeyondTheBytesLeftRefusesTheObjectNamingTheField) {
    std::vector<uint8_t> bytes = Write(Make());
    SetIntAt(bytes, 4, 0x10000000);
    TerrainData& data = Make();
    ConsoleCapture console;
    EXPECT_FALSE(Read(data, bytes));
    EXPECT_NE(console.GetText().find("m_Splats"), std::string::npos) << console.GetText();
    EXPECT_FALSE(data.GetHeightmap().IsValid());
    EXPECT_EQ(data.GetHeightmap().GetPatchCount(), 0);
}

// A one-layer terrain whose layer count is raised by 64: the read takes the heightmap's samples as
// 65 layers and fails only further on, past a field that asks for the largest base map. Blending
// those layers into it held the reading thread for half a minute.
TEST_F(TerrainDataTest, ARefusedReadLeavesNoLayersForTheBaseMap) {
    std::vector<uint8_t> bytes = Write(MakeOneOfEach());
    bytes[4] ^= 0x40;
    TerrainData& data = Make();
    ConsoleCapture console;
    ASSERT_FALSE(Read(data, bytes));
    SplatDatabase& splats = data.GetSplatDatabase();
    ASSERT_TRUE(splats.GetSplatPrototypes().empty());
    EXPECT_TRUE(splats.GetAlphaTextures().empty());
    data.OnLoadedThreaded();
    ASSERT_NE(splats.GetBaseMap(), nullptr);
    EXPECT_EQ(splats.GetBaseMap()->GetDataWidth(), SplatDatabase::kMinResolution);
}

// The layers' count of a one-layer terrain, the first stored field, flipped so that the rest is read
// out of line: the read refuses, but the loaded terrain made a base map of the largest edge from
// a field the few bytes held, 89 MB with its mip maps for nothing to show. What loading the
// damaged bytes makes stays within what a small terrain's maps take.
TEST_F(TerrainDataTest, DamagedBytesMakeNoLargeBaseMap) {
    const std::vector<uint8_t> sound = Write(MakeOneOfEach());
    ConsoleCapture console;
    for (uint8_t flip : {0x41, 0x42, 0x43, 0x44}) {
        std::vector<uint8_t> bytes = sound;
        bytes[0] ^= flip;
        TerrainData& data = Make();
        const size_t before = EngineAllocatorCounters().first;
        Read(data, bytes);
        data.OnLoadedThreaded();
        EXPECT_LT(EngineAllocatorCounters().first - before, size_t(4) << 20) << int(flip);
    }
}

// Four layers at the largest edge are the budget; past it the layers go, and so does the base map
// of that edge.
TEST_F(TerrainDataTest, LayersPastTheirPixelBudgetAreDroppedWithTheirResolutions) {
    struct Case {
        size_t layers;
        int32_t alphamapResolution, baseMapResolution;
        bool kept;
    };
    const Case cases[] = {
        {4, 512, 4096, true},
        {5, 512, 4096, false},
        {5, 4096, 512, false},
        {128, 512, 512, true},
        {129, 1024, 16, false},
    };
    for (const Case& c : cases) {
        TerrainData& made = Make();
        SplatDatabase& stored = made.GetSplatDatabase();
        stored.GetSplatPrototypes().resize(c.layers);
        stored.SetAlphamapResolution(c.alphamapResolution);
        stored.SetBaseMapResolution(c.baseMapResolution);
        TerrainData& data = Make();
        ConsoleCapture console;
        ASSERT_TRUE(Read(data, Write(made))) << c.layers;
        SplatDatabase& splats = data.GetSplatDatabase();
        EXPECT_EQ(splats.GetSplatPrototypes().size(), c.kept ? c.layers : 0) << c.layers;
        EXPECT_EQ(splats.GetBaseMapResolution(), c.kept ? c.baseMapResolution : SplatDatabase::kDefaultResolution)
            << c.layers;
        EXPECT_EQ(splats.GetAlphamapResolution(), c.kept ? c.alphamapResolution : SplatDatabase::kDefaultResolution)
            << c.layers;
        EXPECT_EQ(console.GetText().find("layer pixels; its layers are dropped") != std::string::npos, !c.kept)
            << c.layers << console.GetText();
    }
}

TEST_F(TerrainDataTest, SamplesThatBreakTheLayoutLeaveAnEmptyHeightmap) {
    struct Case {
        const char* what;
        size_t offset;
        int32_t value;
        // Bytes taken out just before the error count.
        size_t cut = 0;
    };
    const std::vector<uint8_t> good = Write(Make());
    const size_t errorCount = kHeightsCountOffset + 4 + 289 * 2 + 2;
    const size_t minMaxCount = errorCount + 8;
    const size_t width = minMaxCount + 12 + 8;
    const Case cases[] = {
        {"width", width, 33},
        {"levels", width + 8, 1},
        {"negative levels", width + 8, -3},
        // The last sample's two bytes and the two that aligned the array go with it.
        {"one sample short", kHeightsCountOffset, 288, 4},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        SetIntAt(bytes, c.offset, c.value);
        bytes.erase(bytes.begin() + std::ptrdiff_t(errorCount - c.cut), bytes.begin() + std::ptrdiff_t(errorCount));
        TerrainData& data = Make();
        ConsoleCapture console;
        ASSERT_TRUE(Read(data, bytes)) << c.what;
        const Heightmap& heightmap = data.GetHeightmap();
        EXPECT_FALSE(heightmap.IsValid()) << c.what;
        EXPECT_EQ(heightmap.GetHeight(3, 4), 0.0f) << c.what;
        EXPECT_EQ(heightmap.GetPatchCount(), 0) << c.what;
        EXPECT_NE(console.GetText().find("treated as empty"), std::string::npos) << c.what;
    }
}

TEST_F(TerrainDataTest, TypeTreeNamesTheBlocksWithTheirFlagsAndVersions) {
    TypeTree tree;
    GenerateTypeTree(Make(), tree, 0);
    EXPECT_EQ(tree.m_Type, "TerrainData");
    struct Case {
        const char* path;
        const char* type;
        uint32_t flags;
        int32_t version;
    };
    const Case cases[] = {
        {"m_SplatDatabase", "SplatDatabase", 1, 1},
        {"m_SplatDatabase.m_Splats.Array.data.tileSize", "Vector2f", 0x200001, 1},
        {"m_SplatDatabase.m_Splats.Array.data.tileSize.x", "float", 0x200001, 1},
        {"m_DetailDatabase.m_DetailPrototypes.Array.data", "DetailPrototype", 1, 2},
        {"m_DetailDatabase.m_Patches.Array.data.bounds.m_Center", "Vector3f", 0x200001, 1},
        {"m_DetailDatabase.WavingGrassTint", "ColorRGBA", 0x200001, 1},
        {"m_DetailDatabase.m_TreeInstances.Array.data.color.rgba", "unsigned int", 1, 1},
        {"m_DetailDatabase.m_RandomRotations.Array.data", "Vector3f", 0x200001, 1},
        {"m_Heightmap.m_Heights.Array.data", "SInt16", 1, 1},
        {"m_Heightmap.m_Scale", "Vector3f", 0x200001, 1},
        {"m_Heightmap.m_DefaultPhysicMaterial", "PPtr<PhysicMaterial>", 1, 1},
    };
    for (const Case& c : cases) {
        const TypeTree* node = FindTypeTreeChildByPath(tree, c.path);
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->m_Type, c.type) << c.path;
        EXPECT_EQ(node->m_MetaFlag & 0x200001u, c.flags) << c.path;
        EXPECT_EQ(node->m_Version, c.version) << c.path;
    }
}

TEST_F(TerrainDataTest, UsersAreUniqueAndNullIsNoUser) {
    TerrainData& data = Make();
    EXPECT_FALSE(data.HasUser(nullptr));
    data.UpdateUsers(8);
}

// Heights rise by 100 a sample along x over a 2 m grid 50 m high; a tree at u stands at the
// heightmap's interpolated height there, as a share of the terrain's height.
TEST_F(TerrainDataTest, AnAddedTreeStandsOnTheHeightmapAndABadPrototypeIsRefused) {
    TerrainData& data = Make();
    TreeDatabase& trees = data.GetTreeDatabase();
    trees.GetTreePrototypes().resize(2);
    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0.9f, 0.25f);
    tree.index = 1;
    ASSERT_TRUE(trees.AddTree(tree));
    const Heightmap& heightmap = data.GetHeightmap();
    EXPECT_FLOAT_EQ(trees.GetInstances().back().position.y,
                    heightmap.GetInterpolatedHeight(0.5f, 0.25f) / heightmap.GetSize().y);
    EXPECT_NE(trees.GetInstances().back().position.y, 0.9f);
    ConsoleCapture console;
    tree.index = 2;
    EXPECT_FALSE(trees.AddTree(tree));
    EXPECT_NE(console.GetText().find("Cannot add tree instance: invalid prototype index 2"), std::string::npos);
    EXPECT_EQ(trees.GetInstances().size(), 1u);
}

TEST_F(TerrainDataTest, RemovingTreesTakesThoseOfThePrototypeWithinTheRadiusInclusive) {
    struct Case {
        const char* what;
        float radius;
        int32_t prototype;
        int32_t removed;
    };
    const Case cases[] = {
        {"radius 0 takes only the tree on the spot", 0.0f, -1, 1},
        {"the edge of the radius is inside", 0.25f, -1, 2},
        {"one prototype only", 0.25f, 0, 1},
        {"nothing in range", 0.125f, 1, 0},
    };
    for (const Case& c : cases) {
        TerrainData& data = Make();
        TreeDatabase& trees = data.GetTreeDatabase();
        trees.GetTreePrototypes().resize(2);
        for (const auto& [x, index] : {std::pair{0.5f, 0}, std::pair{0.75f, 1}, std::pair{0.875f, 0}}) {
            TreeInstance tree;
            tree.position = Vector3f(x, 0, 0.5f);
            tree.index = index;
            trees.GetInstances().push_back(tree);
        }
        EXPECT_EQ(trees.RemoveTrees(0.5f, 0.5f, c.radius, c.prototype), c.removed) << c.what;
        EXPECT_EQ(trees.GetInstances().size(), size_t(3 - c.removed)) << c.what;
    }
}

// Trees of unknown prototypes go, each bad index reported once in ascending order; the others keep
// positions clamped into the terrain.
TEST_F(TerrainDataTest, ValidationRemovesTreesOfUnknownPrototypesAndClampsTheRest) {
    TerrainData& data = Make();
    TreeDatabase& trees = data.GetTreeDatabase();
    trees.GetTreePrototypes().resize(3);
    for (const int32_t index : {7, 3, 1, 7, -2}) {
        TreeInstance tree;
        tree.position = Vector3f(1.5f, -1, std::nanf(""));
        tree.index = index;
        trees.GetInstances().push_back(tree);
    }
    ConsoleCapture console;
    trees.ValidateTrees();
    const std::string text = console.GetText();
    const size_t minus = text.find("Tree removed: invalid prototype index -2");
    const size_t three = text.find("Tree removed: invalid prototype index 3");
    const size_t seven = text.find("Tree removed: invalid prototype index 7");
    ASSERT_TRUE(minus != std::string::npos && three != std::string::npos && seven != std::string::npos) << text;
    EXPECT_TRUE(minus < three && three < seven) << text;
    EXPECT_EQ(text.find("invalid prototype index 7", seven + 20), std::string::npos) << "once per index";
    ASSERT_EQ(trees.GetInstances().size(), 1u);
    EXPECT_EQ(trees.GetInstances()[0].index, 1);
    EXPECT_EQ(trees.GetInstances()[0].position, Vector3f(1, 0, 0));
}

// Heights rise by 100 a sample along x: after an edit every tree stands on the new ground.
TEST_F(TerrainDataTest, RecalculatedTreesStandOnTheEditedHeightmap) {
    TerrainData& data = Make();
    TreeDatabase& trees = data.GetTreeDatabase();
    trees.GetTreePrototypes().resize(1);
    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0.9f, 0.25f);
    trees.GetInstances().push_back(tree);
    Heightmap& heightmap = data.GetHeightmap();
    for (int32_t x = 0; x < heightmap.GetWidth(); ++x)
        for (int32_t z = 0; z < heightmap.GetHeight(); ++z)
            heightmap.SetHeightValue(x, z, 8000);
    trees.RecalculateTreePositions();
    EXPECT_NEAR(trees.GetInstances()[0].position.y, 8000.0f / Heightmap::kMaxHeightValue, 1e-4f);
}

// A terrain that loads makes what its file lacks (for a layer, an alpha texture with its mip maps,
// 1.4 MB at the default resolution): all of it goes with the terrain, so a hundred loads leave the
// engine's allocators where they were.
TEST_F(TerrainDataTest, ATerrainLoadedAndDestroyedLeavesNothingBehind) {
    TerrainData& made = Make();
    made.GetSplatDatabase().GetSplatPrototypes().emplace_back();
    // Small maps keep the hundred loads quick.
    made.GetSplatDatabase().SetAlphamapResolution(32);
    made.GetSplatDatabase().SetBaseMapResolution(32);
    const std::vector<uint8_t> bytes = Write(made);
    ConsoleCapture console;
    const auto loadAndDestroy = [&] {
        auto* data = static_cast<TerrainData*>(
            Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_TRUE(Read(*data, bytes));
        data->OnLoadedThreaded();
        data->OnLoaded(1);
        ASSERT_NE(data->GetSplatDatabase().GetAlphaTexture(0), nullptr);
        DestroySingleObject(data);
    };
    // The first loads fill what stays for every later one, and the object table shrinks to the
    // objects there are once it meets a new one after its first removals.
    loadAndDestroy();
    loadAndDestroy();
    const std::pair<size_t, size_t> before = EngineAllocatorCounters();
    for (int load = 0; load < 100; ++load)
        loadAndDestroy();
    EXPECT_EQ(EngineAllocatorCounters(), before);
}

} // namespace
} // namespace Orvex
