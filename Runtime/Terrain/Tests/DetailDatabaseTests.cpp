/*
 * Drives a detail database through its steps and checks each result: packing prototype textures
 * into an atlas, caching each prototype's geometry with texture coordinates mapped into its
 * rectangle, checking a loaded patch grid, and building a patch's mesh. The fixtures stack up: the
 * base one adds quad prototypes, one below it adds mesh prototypes on game objects, another fills
 * a single patch and builds it. All work on the detail database inside the terrain data.
 * Prototypes have to be refreshed before a mesh is built, because the build places the cached
 * geometry. Objects made along the way are listed in the fixture and destroyed before the base
 * fixture is torn down.
 */
#include "Runtime/Terrain/DetailDatabase.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"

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
    // The listed objects go first, while what the base fixture set up still stands; its own
    // teardown comes last.
    void TearDown() override {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        TerrainDeviceTest::TearDown();
    }
    DetailDatabase& Details() { return m_Data->GetDetailDatabase(); }
    Texture2D& Texture() { return MakeTexture({0, 0, 0, 0}); }
    // A null texture is stored as instance ID 0, a prototype that refers to nothing. The reference
    // points into the prototype vector, so the next prototype added may move the storage and leave
    // it dangling: use it before adding another.
    DetailPrototype& AddQuad(const Texture2D* texture) {
        DetailPrototype quad;
        quad.prototypeTexture = PPtr<Texture2D>(texture != nullptr ? texture->GetInstanceID() : 0);
        Details().GetDetailPrototypes().push_back(quad);
        return Details().GetDetailPrototypes().back();
    }

    // Objects that a test makes and has to destroy itself, each destroyed singly; game objects
    // with components are kept in another list.
    std::vector<Object*> m_Objects;
};

TEST_F(DetailDatabaseTest, ANewRecordStartsDirtyWithEightSamplesTheWavingDefaultsAndTheSeedZeroState) {
    const DetailDatabase record(nullptr, nullptr);
    EXPECT_TRUE(record.ArePrototypesDirty());
    EXPECT_EQ(record.GetPatchCount(), 0);
    EXPECT_EQ(record.GetPatchSamples(), 8);
    EXPECT_EQ(record.GetAtlasTexture(), nullptr);
    const ColorRGBAf& tint = record.GetWavingGrassTint();
    EXPECT_EQ(std::vector<float>({tint.r, tint.g, tint.b, tint.a}),
              std::vector<float>({0.7f, 0.6f, 0.5f, 0}));
    EXPECT_EQ(std::vector<float>({record.GetWavingGrassStrength(), record.GetWavingGrassAmount(),
                                  record.GetWavingGrassSpeed()}),
              std::vector<float>(3, 0.5f));
    // The generator is copied, so the draw below advances the copy and leaves the record's own
    // state alone.
    XorshiftRandom random = record.GetRandom();
    // Each word is the one before times 1812433253 plus 1, in 32 bits: 0 gives 1, 1 gives
    // 1812433254, and that gives 1900727103 after wrapping.
    EXPECT_EQ(std::vector<uint32_t>({random.x, random.y, random.z, random.w}),
              std::vector<uint32_t>({0, 1, 1812433254u, 1900727103u}));
    // With x at 0 the draw comes down to w ^ (w >> 19): 1900727103 ^ 3625 = 1900725526.
    EXPECT_EQ(random.Get(), 1900725526u);
}

// Patch (x, y) is element x + y * count; objects count by the presence of entries, not their values.
TEST_F(DetailDatabaseTest, APatchIsEmptyOnlyWithoutObjectEntriesAndNewPatchesAreClean) {
    Details().SetPatchLayout(4, 1);
    Details().GetPatches().resize(16);
    // With 4 patches a side, element 9 is patch (1, 2), as 1 + 2 * 4 = 9, and element 6 is patch
    // (2, 1), as 2 + 1 * 4 = 6. The unequal coordinates would show up x and y being swapped.
    Details().GetPatches()[9].layerIndices = {0};
    Details().GetPatches()[6].numberOfObjects = {0};
    EXPECT_TRUE(Details().IsPatchEmpty(1, 2)) << "layers without objects";
    EXPECT_FALSE(Details().IsPatchEmpty(2, 1)) << "an object entry of zero";
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_FALSE(Details().IsPatchDirty(x, y));
}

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
        // The corners run foot left, top left, top right, foot right, so corners 0 and 3 stand on
        // the ground. The order of the colours, texture coordinates and triangles below depends on
        // it.
        EXPECT_EQ(quad.vertices,
                  (std::vector<Vector3f>{{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}}));
        ASSERT_EQ(quad.colors.size(), 4u);
        // The foot corners have 0xA0 in three bytes and 0 in the highest; the top corners have all
        // bytes full.
        EXPECT_EQ(quad.colors[0].GetUInt32(), 0x00A0A0A0u);
        EXPECT_EQ(quad.colors[1].GetUInt32(), 0xFFFFFFFFu);
        EXPECT_EQ(quad.colors[2].GetUInt32(), 0xFFFFFFFFu);
        EXPECT_EQ(quad.colors[3].GetUInt32(), 0x00A0A0A0u);
        // Two triangles that share the diagonal from corner 0 to corner 2.
        EXPECT_EQ(quad.triangles, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
        ASSERT_EQ(quad.uvs.size(), 4u);
        // A rectangle covering the whole atlas maps the foot left corner to 0 and the top right
        // corner to 1 on both axes.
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
        // The cases share one database, so the previous case's pair is dropped and the broken
        // prototype is at index 1 each time.
        Details().GetDetailPrototypes().clear();
        Texture2D& grass = Texture();
        AddQuad(&grass);
        // Added last, so the reference stays valid while the case is set up.
        DetailPrototype& broken = AddQuad(nullptr);
        broken.usePrototypeMesh = c.mesh ? 1 : 0;
        if (c.named) {
            auto* bush = static_cast<GameObject*>(
                Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            bush->SetName("Bush");
            // This game object gets no components, which is what the renderer case needs, and so
            // it can be destroyed singly with the other objects.
            m_Objects.push_back(bush);
            broken.prototype = PPtr<GameObject>(bush->GetInstanceID());
        }
        // Made anew for each case just before the refresh, so a report from an earlier case cannot
        // satisfy this one.
        ConsoleCapture console;
        Details().RefreshPrototypes();
        EXPECT_NE(console.GetText().find(c.report), std::string::npos) << c.what << ": " << console.GetText();
        EXPECT_TRUE(Details().GetDetailPrototypes()[1].vertices.empty()) << c.what;
        EXPECT_EQ(Details().GetDetailPrototypes()[0].vertices.size(), 4u)
            << c.what << ": the good one still packs";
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
    // Two patches a side need 2 * 2 = 4 patches, so 3 is not a square grid. One prototype exists,
    // so layer 1 names none. Two samples a side need 2 * 2 = 4 cells for one layer, so 5 do not
    // fit.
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
        // The second patch is sound in each case, to show whether a fault in the first one
        // spreads.
        patches[1].layerIndices = {0};
        patches[1].numberOfObjects.assign(4, 1);
        Details().SetPatchLayout(c.patchCount, 2);
        ConsoleCapture console;
        // The grid is checked here, on loading; until then the patches hold whatever was stored in
        // them.
        m_Data->OnLoaded(0);
        EXPECT_EQ(!Details().IsPatchEmpty(0, 0), c.firstKept) << c.what;
        EXPECT_EQ(console.GetText().empty(), c.firstKept) << c.what;
        // A fault inside the first patch empties that patch alone, while a grid of the wrong size
        // loses its sound patch too.
        EXPECT_EQ(!Details().IsPatchEmpty(1, 0), c.patches == 4) << c.what << ": the sound neighbour";
        // Coordinates off the grid count as empty. Taken as an element, (-1, 7) would be -1 + 7 *
        // 2 = 13, past the end of the patches.
        EXPECT_TRUE(Details().IsPatchEmpty(-1, 7)) << c.what << ": outside the grid";
    }
}

// Packed on the loading thread, the atlas gets its instance ID on the main thread, where the
// prototypes only map into the rectangles it was packed with.
TEST_F(DetailDatabaseTest, APreloadedAtlasIsKeptAndOnlyMappedOnTheMainThread) {
    Texture2D& grass = Texture();
    Texture2D& flowers = MakeTexture({255, 0, 0, 255});
    AddQuad(&grass);
    AddQuad(&flowers);
    // One entry for each prototype, in the prototypes' order.
    Details().GetPreloadTextureAtlasData() = {PPtr<Texture2D>(grass.GetInstanceID()),
                                              PPtr<Texture2D>(flowers.GetInstanceID())};
    Details().PrepareTextureAtlas();
    Texture2D* atlas = Details().GetAtlasTexture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetInstanceID(), 0);
    // The area is compared, not the width, so the test holds whether the two textures are packed
    // side by side or one above the other.
    EXPECT_EQ(atlas->GetDataWidth() * atlas->GetDataHeight(), 32);
    Details().RefreshPrototypes();
    // The same object has to come back: a second packing would put another texture in its place.
    EXPECT_EQ(Details().GetAtlasTexture(), atlas);
    EXPECT_NE(atlas->GetInstanceID(), 0);
    const std::vector<Vector2f>& first = Details().GetDetailPrototypes()[0].uvs;
    const std::vector<Vector2f>& second = Details().GetDetailPrototypes()[1].uvs;
    ASSERT_TRUE(first.size() == 4 && second.size() == 4);
    // Neighbouring rectangles may differ along one axis only, so a difference in either coordinate
    // is enough.
    EXPECT_TRUE(first[2].x != second[2].x || first[2].y != second[2].y) << "each in its own rectangle";
    EXPECT_TRUE(first[0].x != second[0].x || first[0].y != second[0].y);
}

// Rectangles that do not match the prototypes one to one cannot be mapped: the main thread packs.
TEST_F(DetailDatabaseTest, APreloadListThatMissesAPrototypeLeavesThePackingToTheMainThread) {
    Texture2D& grass = Texture();
    AddQuad(&grass);
    AddQuad(&MakeTexture({255, 0, 0, 255}));
    // One entry for two prototypes, so the flowers would have no rectangle to map into.
    Details().GetPreloadTextureAtlasData() = {PPtr<Texture2D>(grass.GetInstanceID())};
    Details().PrepareTextureAtlas();
    EXPECT_EQ(Details().GetAtlasTexture(), nullptr);
    Details().RefreshPrototypes();
    ASSERT_NE(Details().GetAtlasTexture(), nullptr);
    EXPECT_EQ(Details().GetAtlasTexture()->GetDataWidth() * Details().GetAtlasTexture()->GetDataHeight(), 32)
        << "both prototypes' textures packed";
}

// A mesh prototype on a game object "Bush" with a mesh renderer of that many materials and a mesh
// filter of a mesh of that many vertices, with texture coordinates or without, and no normals or
// colours.
class DetailMeshPrototypeTest : public DetailDatabaseTest {
protected:
    // The game objects carry components and are destroyed through the high-level call first; the
    // materials and meshes they refer to follow in the base teardown.
    void TearDown() override {
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectHighLevel(gameObject, true);
        DetailDatabaseTest::TearDown();
    }
    // Makes the game object, renderer, filter, material and mesh, then a vertex-lit prototype that
    // refers to the game object. The mesh has one triangle over vertices 0, 1 and 2, so at least
    // three vertices are needed. The reference returned holds until the next prototype is added.
    DetailPrototype& AddMesh(int32_t materials, size_t vertices, bool uvs) {
        auto* bush = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        bush->SetName("Bush");
        m_GameObjects.push_back(bush);
        std::string error;
        auto* renderer =
            static_cast<Renderer*>(bush->ProduceAndAttachComponent(MeshRenderer::kClassID, error));
        auto* filter = static_cast<MeshFilter*>(bush->ProduceAndAttachComponent(MeshFilter::kClassID, error));
        EXPECT_TRUE(renderer != nullptr && filter != nullptr) << error;
        auto* material = static_cast<Material*>(
            Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(material);
        renderer->SetMaterialCount(materials);
        // Each slot gets the same material, since the check under test concerns the number of
        // slots.
        for (int32_t index = 0; index < materials; ++index)
            renderer->SetMaterial(PPtr<Material>(material->GetInstanceID()), index);
        auto* mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(mesh);
        std::vector<Vector3f> positions(vertices);
        // Vertex 0 lands at (0, 0, 0), vertex 1 at (1, 1, 0) and vertex 2 at (2, 0, 0), the
        // positions the caching test expects.
        for (size_t index = 0; index < vertices; ++index)
            positions[index] = Vector3f(float(index % 3), float(index % 2), 0);
        mesh->SetVertices(positions);
        if (uvs) {
            const std::vector<Vector2f> coordinates(vertices, Vector2f{0.5f, 0.5f});
            mesh->SetUv(0, coordinates.data(), coordinates.size());
        }
        mesh->SetIndices(0, std::vector<uint16_t>{0, 1, 2}, kPrimitiveTriangles);
        filter->SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
        DetailPrototype detail;
        detail.usePrototypeMesh = 1;
        detail.renderMode = kDetailVertexLit;
        detail.prototype = PPtr<GameObject>(bush->GetInstanceID());
        Details().GetDetailPrototypes().push_back(detail);
        return Details().GetDetailPrototypes().back();
    }

    std::vector<GameObject*> m_GameObjects;
};

TEST_F(DetailMeshPrototypeTest, AMeshPrototypeCachesItsMeshWithUpwardNormalsAndWhiteColours) {
    AddMesh(1, 3, true);
    Details().RefreshPrototypes();
    const DetailPrototype& bush = Details().GetDetailPrototypes()[0];
    EXPECT_EQ(bush.vertices, (std::vector<Vector3f>{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}));
    // The source mesh has neither normals nor colours, so these values are the ones filled in for
    // it.
    EXPECT_EQ(bush.normals, std::vector<Vector3f>(3, Vector3f(0, 1, 0)));
    ASSERT_EQ(bush.colors.size(), 3u);
    EXPECT_EQ(bush.colors[2].GetUInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(bush.triangles, (std::vector<uint16_t>{0, 1, 2}));
    // Its material has no texture: the empty rectangle at the atlas's origin.
    ASSERT_EQ(bush.uvs.size(), 3u);
    // The mesh's own coordinate is 0.5, but scaled by a rectangle of no size at the origin it
    // becomes 0.
    EXPECT_EQ(bush.uvs[1].x, 0.0f);
    EXPECT_EQ(bush.uvs[1].y, 0.0f);
}

TEST_F(DetailMeshPrototypeTest, AMeshPrototypeThatFailsACheckIsReportedAndDrawsNothing) {
    struct Case {
        const char* what;
        int32_t materials;
        size_t vertices;
        bool uvs;
        const char* report;
    };
    const Case cases[] = {
        {"two materials", 2, 3, true, "Bush must have exactly one material.\n"},
        {"no texture coordinates", 1, 3, false, "No uvs available Bush\n"},
    };
    for (const Case& c : cases) {
        Details().GetDetailPrototypes().clear();
        AddMesh(c.materials, c.vertices, c.uvs);
        ConsoleCapture console;
        Details().RefreshPrototypes();
        EXPECT_NE(console.GetText().find(c.report), std::string::npos) << c.what << ": " << console.GetText();
        const DetailPrototype& bush = Details().GetDetailPrototypes()[0];
        // No array may keep part of the mesh, or a patch using this prototype would still have
        // something to place.
        EXPECT_TRUE(bush.vertices.empty() && bush.triangles.empty() && bush.uvs.empty()) << c.what;
    }
}

// One patch of 8 x 8 cells holding one grass quad each, on a flat terrain 8 units a side.
class DetailMeshBuilderTest : public DetailDatabaseTest {
protected:
    // The terrain data comes from the base set-up, and the quad's geometry has to be cached before
    // a patch that names it is built.
    void SetUp() override {
        DetailDatabaseTest::SetUp();
        AddQuad(&Texture());
        Details().RefreshPrototypes();
        Fill(0, 1);
    }
    // Replaces the grid with one patch whose layers are numbered upwards from the given one, each
    // with samples * samples cells of the same count. Two layers at 16 samples make 2 * 256 = 512
    // cells.
    void Fill(uint8_t layer, uint8_t count, size_t layers = 1, int32_t samples = 8) {
        DetailPatch patch;
        for (size_t index = 0; index < layers; ++index)
            patch.layerIndices.push_back(uint8_t(layer + index));
        patch.numberOfObjects.assign(layers * size_t(samples * samples), count);
        Details().GetPatches() = {patch};
        Details().SetPatchLayout(1, samples);
    }
    // The null result of a patch with nothing to place is passed on to the test; a mesh is listed,
    // so that teardown destroys it.
    Mesh* Build(float density, int32_t mode = kDetailGrass) {
        Mesh* mesh = Details().BuildMesh(0, 0, Vector3f(8, 10, 8), mode, density);
        if (mesh != nullptr)
            m_Objects.push_back(mesh);
        return mesh;
    }
};

TEST_F(DetailMeshBuilderTest, TheDitherKeepsTheDensitysShareOfAFullBlock) {
    struct Case {
        float density;
        size_t instances;
    };
    // The 64 cells hold one quad each, so half density keeps 32 and a quarter keeps 16. At 4
    // vertices and 6 indices a quad, half density gives 128 and 192.
    const Case cases[] = {{1.0f, 64}, {0.5f, 32}, {0.25f, 16}};
    for (const Case& c : cases) {
        Mesh* mesh = Build(c.density);
        ASSERT_NE(mesh, nullptr) << c.density;
        EXPECT_EQ(mesh->GetVertexCount(), c.instances * 4) << c.density;
        EXPECT_EQ(mesh->GetTotalIndexCount(), c.instances * 6) << c.density;
    }
    EXPECT_EQ(Build(0.0f), nullptr) << "density 0 places nothing";
    EXPECT_EQ(Build(1.0f, kDetailGrassBillboard), nullptr) << "no layer of that mode";
}

TEST_F(DetailMeshBuilderTest, ThePatchBuildsTheSameMeshEveryTime) {
    Mesh* first = Build(0.7f);
    // The second build follows the first on the same database, so anything the first one leaves
    // behind must not move a quad.
    Mesh* second = Build(0.7f);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    ASSERT_EQ(first->GetVertexCount(), second->GetVertexCount());
    std::vector<Vector3f> a(first->GetVertexCount()), b(second->GetVertexCount());
    first->GetVertices(a.data());
    second->GetVertices(b.data());
    EXPECT_EQ(a, b);
    // Every quad stands on the flat ground within a turned half width of the patch.
    for (size_t index = 0; index < a.size(); ++index) {
        const Vector3f& position = a[index];
        // The patch spans 0 to 8 on both axes, and the bounds allow 1.5 beyond each edge for quads
        // rooted near it.
        EXPECT_TRUE(position.x >= -1.5f && position.x <= 9.5f && position.z >= -1.5f && position.z <= 9.5f)
            << index;
        // Corners 0 and 3 of each four are the foot corners; the other two rise above the ground
        // by the quad's height.
        if (index % 4 == 0 || index % 4 == 3) {
            EXPECT_NEAR(position.y, 0.0f, 1e-5f) << index;
        }
    }
}

// At density 0.7 a full layer of 255 quads a cell over 16 x 16 cells is counted up to the cap but
// cut short cell by cell, leaving room; the second layer, counted at nothing, would fill it with a
// prototype of more indices a vertex than the counted arrays hold.
TEST_F(DetailMeshBuilderTest, APatchPastTheCapStaysWithinItsCountedArrays) {
    AddQuad(&Texture());
    Details().RefreshPrototypes();
    // Altered after the refresh, because a refresh fills these arrays from the unit quad again.
    // The arrays that go by vertex shrink together to three entries.
    DetailPrototype& dense = Details().GetDetailPrototypes()[1];
    dense.vertices.resize(3);
    dense.uvs.resize(3);
    dense.colors.resize(3);
    // Nine indices over three vertices make 3 a vertex, against 6 / 4 = 1.5 for the quad of the
    // first layer.
    dense.triangles = {0, 1, 2, 0, 1, 2, 0, 1, 2};
    // The first layer alone asks for 16 * 16 * 255 = 65280 quads, or 261120 vertices, before
    // density thins them.
    Fill(0, 255, 2, 16);
    size_t vertices = 0, indices = 0;
    // Counted for the same patch, mode and density as the build below, so the results are the
    // limits its mesh must keep to.
    Details().ComputeVertexAndIndexCount(Details().GetPatches()[0], kDetailGrass, 0.7f, vertices, indices);
    EXPECT_LE(vertices, DetailDatabase::kMaxPatchVertices);
    Mesh* mesh = Build(0.7f);
    ASSERT_NE(mesh, nullptr);
    EXPECT_LE(mesh->GetVertexCount(), vertices);
    // Checked apart from the vertices: the second prototype could overrun the indices while the
    // vertices still fit.
    EXPECT_LE(mesh->GetTotalIndexCount(), indices);
}

} // namespace
} // namespace Orvex
