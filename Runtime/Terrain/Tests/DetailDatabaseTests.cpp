#include "Runtime/Terrain/DetailDatabase.h"

#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainDeviceTest.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

class DetailDatabaseTest : public TerrainDeviceTest {
protected:
    void TearDown() override {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        TerrainDeviceTest::TearDown();
    }
    DetailDatabase& Details() { return m_Data->GetDetailDatabase(); }
    Texture2D& Texture() { return MakeTexture({0, 0, 0, 0}); }
    DetailPrototype& AddQuad(const Texture2D* texture) {
        DetailPrototype quad;
        quad.prototypeTexture = PPtr<Texture2D>(texture != nullptr ? texture->GetInstanceID() : 0);
        Details().GetDetailPrototypes().push_back(quad);
        return Details().GetDetailPrototypes().back();
    }

    std::vector<Object*> m_Objects;
};

TEST_F(DetailDatabaseTest, WithoutPrototypesTheAtlasIsTwoByTwoAndTheDatabaseClean) {
    ASSERT_TRUE(Details().ArePrototypesDirty());
    Details().RefreshPrototypesIfDirty();
    ASSERT_NE(Details().GetAtlasTexture(), nullptr);
    EXPECT_EQ(Details().GetAtlasTexture()->GetDataWidth(), 2);
    EXPECT_EQ(Details().GetAtlasTexture()->GetDataHeight(), 2);
    EXPECT_NE(Details().GetAtlasTexture()->GetInstanceID(), 0);
    EXPECT_FALSE(Details().ArePrototypesDirty());
}

// Two quads on one texture share its one rectangle, which here is the whole atlas.
TEST_F(DetailDatabaseTest, AQuadPrototypeCachesTheUnitQuadMappedIntoItsAtlasRectangle) {
    Texture2D& grass = Texture();
    AddQuad(&grass);
    AddQuad(&grass);
    Details().RefreshPrototypes();
    for (const DetailPrototype& quad : Details().GetDetailPrototypes()) {
        EXPECT_EQ(quad.vertices, (std::vector<Vector3f>{{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}}));
        ASSERT_EQ(quad.colors.size(), 4u);
        EXPECT_EQ(quad.colors[0].GetUInt32(), 0x00A0A0A0u);
        EXPECT_EQ(quad.colors[1].GetUInt32(), 0xFFFFFFFFu);
        EXPECT_EQ(quad.colors[2].GetUInt32(), 0xFFFFFFFFu);
        EXPECT_EQ(quad.colors[3].GetUInt32(), 0x00A0A0A0u);
        EXPECT_EQ(quad.triangles, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
        ASSERT_EQ(quad.uvs.size(), 4u);
        EXPECT_EQ(quad.uvs[0].x, 0.0f);
        EXPECT_EQ(quad.uvs[2].x, 1.0f);
        EXPECT_EQ(quad.uvs[2].y, 1.0f);
        EXPECT_TRUE(quad.normals.empty());
    }
    EXPECT_EQ(Details().GetAtlasTexture()->GetDataWidth(), 4);
}

TEST_F(DetailDatabaseTest, APrototypeWithoutItsObjectOrTextureIsReportedAndDrawsNothing) {
    struct Case {
        const char* what;
        bool mesh;
        bool named;
        const char* report;
    };
    const Case cases[] = {
        {"a quad without texture", false, false, "Missing prototype\n"},
        {"a mesh without game object", true, false, "Missing prototype\n"},
        {"a mesh on a game object without renderer", true, true, "Missing renderer Bush\n"},
    };
    for (const Case& c : cases) {
        Details().GetDetailPrototypes().clear();
        Texture2D& grass = Texture();
        AddQuad(&grass);
        DetailPrototype& broken = AddQuad(nullptr);
        broken.usePrototypeMesh = c.mesh ? 1 : 0;
        if (c.named) {
            auto* bush = static_cast<GameObject*>(Object::AllocateNextInstanceID(
                Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
            bush->SetName("Bush");
            m_Objects.push_back(bush);
            broken.prototype = PPtr<GameObject>(bush->GetInstanceID());
        }
        ConsoleCapture console;
        Details().RefreshPrototypes();
        EXPECT_NE(console.GetText().find(c.report), std::string::npos) << c.what << ": " << console.GetText();
        EXPECT_TRUE(Details().GetDetailPrototypes()[1].vertices.empty()) << c.what;
        EXPECT_EQ(Details().GetDetailPrototypes()[0].vertices.size(), 4u) << c.what << ": the good one still packs";
    }
}

// Stored counts are trusted by nothing: a grid that is not P x P, a layer naming no prototype or a
// cell count that does not fit the samples empties what it breaks, with an error.
TEST_F(DetailDatabaseTest, ALoadedGridThatBreaksItsLayoutKeepsOnlyItsSoundPatches) {
    struct Case {
        const char* what;
        int32_t patchCount;
        size_t patches;
        uint8_t layer;
        size_t cells;
        bool firstKept;
    };
    const Case cases[] = {
        {"sound", 2, 4, 0, 4, true},
        {"not square", 2, 3, 0, 4, false},
        {"a layer without prototype", 2, 4, 1, 4, false},
        {"miscounted cells", 2, 4, 0, 5, false},
    };
    AddQuad(&Texture());
    for (const Case& c : cases) {
        std::vector<DetailPatch>& patches = Details().GetPatches();
        patches.assign(c.patches, DetailPatch{});
        patches[0].layerIndices = {c.layer};
        patches[0].numberOfObjects.assign(c.cells, 1);
        patches[1].layerIndices = {0};
        patches[1].numberOfObjects.assign(4, 1);
        Details().SetPatchLayout(c.patchCount, 2);
        ConsoleCapture console;
        m_Data->OnLoaded(0);
        EXPECT_EQ(!Details().IsPatchEmpty(0, 0), c.firstKept) << c.what;
        EXPECT_EQ(console.GetText().empty(), c.firstKept) << c.what;
        EXPECT_EQ(!Details().IsPatchEmpty(1, 0), c.patches == 4) << c.what << ": the sound neighbour";
        EXPECT_TRUE(Details().IsPatchEmpty(-1, 7)) << c.what << ": outside the grid";
    }
}

} // namespace
} // namespace Orvex
