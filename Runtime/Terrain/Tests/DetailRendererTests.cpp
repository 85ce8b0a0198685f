/*
 * Draws terrain details on a small 8 x 8 patch terrain and checks what is built, kept, submitted
 * and dropped. The fixture fills the detail database, InstallShaders puts a script mapper in the
 * manager context, and Renderer then builds the object under test, which takes its materials from
 * that mapper as it is constructed, so shaders come first. A render leaves results in two places:
 * the per-mode patch maps, read through MeshCount and Positions, and the camera's list of
 * intermediate renderers. That list grows with further renders, so tests that count submissions
 * truncate it between draws.
 */
#include "Runtime/Terrain/DetailRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/IntermediateRenderer.h"
#include "Runtime/Renderers/IntermediateRendererList.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/Tests/TerrainDeviceTest.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Indexed by render mode: the material test compares entry i with the shader of GetMaterial(i), so
// the order here has to follow the numbering of the modes.
const char* const kModeShaders[] = {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
                                    "Hidden/TerrainEngine/Details/Vertexlit",
                                    "Hidden/TerrainEngine/Details/WavingDoublePass"};
const char* const kMissingShaders = "Unable to find shaders used for the terrain engine.";

// A 64 x 64 terrain of 8 x 8 patches of 8 units, each cell of each patch holding one grass and one billboard.
class DetailRendererTest : public TerrainDeviceTest {
protected:
    // The base fixture's terrain data is replaced by one of level 0, which has 16 cells a side; at
    // a scale of 4 that gives the 64 units the patch layout divides by 8.
    void SetUp() override {
        TerrainDeviceTest::SetUp();
        DestroySingleObject(m_Data);
        m_Data = &MakeTerrainData(0, Vector3f(4, 10, 4));
        DetailDatabase& details = m_Data->GetDetailDatabase();
        // The order of this list fixes the layer numbers: grass becomes prototype 0 and the
        // billboard prototype 1, which the patch below names in its layerIndices.
        for (int32_t mode : {kDetailGrass, kDetailGrassBillboard}) {
            DetailPrototype grass;
            grass.prototypeTexture = PPtr<Texture2D>(MakeGrassTexture().GetInstanceID());
            grass.renderMode = mode;
            details.GetDetailPrototypes().push_back(grass);
        }
        DetailPatch patch;
        patch.layerIndices = {0, 1};
        // One count per layer and cell: 2 layers of 4 x 4 cells make 32 entries, each asking for a
        // single object.
        patch.numberOfObjects.assign(2 * 4 * 4, 1);
        details.GetPatches().assign(64, patch);
        // Has to agree with the data above: 8 patches a side need the 64 patches assigned, and 4
        // cells a side need the 16 counts per layer.
        details.SetPatchLayout(8, 4);
        // The prototypes were pushed straight into the list, behind the database's back, so it has
        // to be told that they changed.
        details.SetDetailPrototypesDirty();
    }
    // The renderer goes first, while the terrain data and shaders it was built from still exist.
    // The slot is cleared before the base class tears down, so the context keeps no pointer to a
    // mapper that was handed to Own.
    void TearDown() override {
        m_Renderer.reset();
        GetManagerContext().m_Managers[kScriptMapperSlot] = nullptr;
        TerrainDeviceTest::TearDown();
    }
    Texture2D& MakeGrassTexture() { return MakeTexture({0x80, 0xC0, 0x40, 0xFF}); }
    // The detail shaders by name, each of one plain pass declaring the atlas and the cut-off, and "Diffuse".
    void InstallShaders(bool withDetailShaders = true) {
        std::vector<std::pair<Shader*, std::string>> entries;
        // "Diffuse" is present in either case, because it is what the renderer falls back to when
        // the detail shaders are absent.
        std::vector<std::string> names = {"Diffuse"};
        if (withDetailShaders)
            names.insert(names.end(), std::begin(kModeShaders), std::end(kModeShaders));
        for (const std::string& name : names) {
            auto form = std::make_unique<ShaderLang::RuntimeShader>();
            form->subShaders.push_back(std::make_unique<ShaderLang::SubShader>());
            form->subShaders[0]->AddPass(new ShaderLang::Pass(ShaderLang::kPassNormal));
            auto* defaults = new ShaderLang::PropertySheet();
            defaults->AddTexEnv(PropertyID("_MainTex"), std::make_unique<TexEnv>(2, 0, "white", ""));
            // Deliberately different from the 0.375 that the material test expects, so that test
            // cannot pass on the shader's default alone.
            defaults->SetFloat(PropertyID("_Cutoff"), 0.5f);
            form->SetDefaultProperties(defaults);
            // Gives up the reference from creation; the form was handed the sheet on the line
            // before and keeps it alive from there.
            defaults->Release();
            form->PostLoad();
            auto* shader =
                static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
            shader->SetRuntimeShader(std::move(form), name);
            Own(*shader);
            entries.emplace_back(shader, name);
        }
        ScriptMapper* mapper = MakeScriptMapper(entries);
        Own(*mapper);
        // A further call puts a new mapper in the slot, which is what makes the missing shaders
        // count as a new map to report on.
        GetManagerContext().m_Managers[kScriptMapperSlot] = mapper;
    }
    // Replaces the renderer of an earlier call, so references returned before become invalid. The
    // 3 is the lightmap index, which the submission test reads back from the drawn patches.
    DetailRenderer& Renderer(const Vector3f& position = Vector3f::zero) {
        m_Renderer =
            std::make_unique<DetailRenderer>(PPtr<TerrainData>(m_Data->GetInstanceID()), position, 3);
        return *m_Renderer;
    }
    // A camera above the terrain looking down at it, tilted so that it sees it whole.
    Camera& TiltedCamera(const Vector3f& position) {
        // The pitch is in radians and positive values look down: 0.5 is about 29 degrees, while
        // 1.5707964 would be straight down.
        Camera& camera = MakeCamera(position);
        TransformOf(camera).SetRotation(EulerToQuaternion(Vector3f(0.5f, 0, 0)));
        return camera;
    }
    // Counted apart from the map's size because an entry may exist without a mesh, as happens when
    // a patch turns out to hold no geometry.
    static size_t MeshCount(const DetailRenderer& renderer, int32_t mode) {
        size_t count = 0;
        for (const auto& [key, entry] : renderer.GetPatches(mode))
            count += entry.mesh != nullptr ? 1 : 0;
        return count;
    }
    // An empty result means either that the patch has no entry or that its entry has no mesh; a
    // test that must tell these apart looks at the map itself.
    static std::vector<Vector3f> Positions(const DetailRenderer& renderer, int32_t mode, int32_t key) {
        const auto found = renderer.GetPatches(mode).find(key);
        if (found == renderer.GetPatches(mode).end() || found->second.mesh == nullptr)
            return {};
        std::vector<Vector3f> positions(found->second.mesh->GetVertexCount());
        found->second.mesh->GetVertices(positions.data());
        return positions;
    }

    std::unique_ptr<DetailRenderer> m_Renderer;
};

TEST_F(DetailRendererTest, MaterialsComeFromTheModeShadersElseDiffuseWithOneError) {
    struct Case {
        const char* what;
        bool newShaderMap;
        bool detailShaders;
        bool reported;
    };
    // Reported once for the shader map: a second renderer over the same map stays quiet.
    for (const Case& c : {Case{"all present", true, true, false}, Case{"all missing", true, false, true},
                          Case{"missing again", false, false, false},
                          Case{"missing from another map", true, false, true}}) {
        // The third case skips this and so runs against the mapper left by the second, with the
        // detail shaders still missing.
        if (c.newShaderMap)
            InstallShaders(c.detailShaders);
        // Capturing starts before the renderer is constructed, since the error is logged during
        // construction.
        ConsoleCapture console;
        DetailRenderer& renderer = Renderer();
        const std::string text = console.GetText();
        const size_t first = text.find(kMissingShaders);
        EXPECT_EQ(first != std::string::npos, c.reported) << c.what;
        // Also holds when nothing was reported: npos + 1 wraps to 0, so the search runs over the
        // whole text again and still finds nothing.
        EXPECT_EQ(text.find(kMissingShaders, first + 1), std::string::npos) << c.what << ": once";
        for (int32_t mode = 0; mode < DetailRenderer::kModeCount; ++mode) {
            Material* material = renderer.GetMaterial(mode);
            ASSERT_NE(material, nullptr) << c.what;
            EXPECT_EQ(material->GetShader()->GetShaderName(),
                      c.detailShaders ? kModeShaders[mode] : "Diffuse");
            // The shader declares 0.5, so 0.375 shows that the renderer gave the material its own
            // cut-off, on the fallback shader as well.
            EXPECT_EQ(material->GetFloat(PropertyID("_Cutoff")), 0.375f) << c.what;
            EXPECT_EQ(material->GetHideFlags(), 13u);
        }
        m_Renderer.reset();
    }
}

// Camera at patch (1, 0) with a distance of 4 units: patches 0..3 by 0..2 are in range.
TEST_F(DetailRendererTest, CollectingKeepsThePatchesInRangeAndRebuildsThemAlike) {
    InstallShaders();
    DetailRenderer& renderer = Renderer();
    Camera& camera = TiltedCamera(Vector3f(4, 3, -2));
    // The arguments after the camera are the distance, the layer, the density and whether patches
    // out of range are collected.
    renderer.Render(camera, 4, 0, 1, true);
    // Columns 0..3 by rows 0..2 make 12 patches. Each mode has its own map, so both show the full
    // 12 rather than sharing them.
    for (int32_t mode : {kDetailGrassBillboard, kDetailGrass}) {
        EXPECT_EQ(renderer.GetPatches(mode).size(), 12u) << mode;
        EXPECT_EQ(MeshCount(renderer, mode), 12u) << mode;
    }
    // No prototype uses this mode. Entries without a mesh are accepted too, so the test does not
    // depend on whether empty patches are recorded.
    EXPECT_TRUE(renderer.GetPatches(kDetailVertexLit).empty() || MeshCount(renderer, kDetailVertexLit) == 0);
    const std::vector<Vector3f> first = Positions(renderer, kDetailGrass, 0);
    ASSERT_FALSE(first.empty());

    // Far enough away that patch 0 leaves the range and its mesh has to go.
    TransformOf(camera).SetPosition(Vector3f(60, 3, 70));
    renderer.Render(camera, 4, 0, 1, true);
    EXPECT_TRUE(Positions(renderer, kDetailGrass, 0).empty())
        << "left out of the range, dropped at the frame's end";
    // Beyond the far corner the camera's patch is clamped to the grid's edge.
    EXPECT_EQ(renderer.GetPatches(kDetailGrass).size(), 4u);

    // Back at the first position, patch 0 is built anew. Its vertices must equal the earlier ones
    // exactly, so the scattering has to be repeatable; otherwise grass would jump whenever the
    // camera returned.
    TransformOf(camera).SetPosition(Vector3f(4, 3, -2));
    renderer.Render(camera, 4, 0, 1, true);
    EXPECT_EQ(Positions(renderer, kDetailGrass, 0), first);
    // One frame is counted for each of the three Render calls.
    EXPECT_EQ(renderer.GetRenderFrame(), 3);
}

TEST_F(DetailRendererTest, WithoutCollectingTheFirstFrameBuildsEveryPatchAndKeepsThem) {
    InstallShaders();
    DetailRenderer& renderer = Renderer();
    Camera& camera = TiltedCamera(Vector3f(4, 3, -2));
    // The distance is still 4, yet 64 patches are expected: with collecting off, the range does
    // not limit what gets built.
    renderer.Render(camera, 4, 0, 1, false);
    ASSERT_EQ(MeshCount(renderer, kDetailGrass), 64u);
    std::vector<const Mesh*> built;
    for (const auto& [key, entry] : renderer.GetPatches(kDetailGrass))
        built.push_back(entry.mesh);
    TransformOf(camera).SetPosition(Vector3f(60, 3, 70));
    renderer.Render(camera, 4, 0, 1, false);
    std::vector<const Mesh*> kept;
    for (const auto& [key, entry] : renderer.GetPatches(kDetailGrass))
        kept.push_back(entry.mesh);
    // Mesh addresses are compared, not contents, because a rebuilt patch would have the same
    // vertices and the rebuild would go unnoticed.
    EXPECT_EQ(kept, built);
}

// Only the patches in range and view are submitted, each with the camera and waving values.
TEST_F(DetailRendererTest, VisiblePatchesAreSubmittedWithTheirPropertyValues) {
    InstallShaders();
    DetailRenderer& renderer = Renderer();
    DetailDatabase& details = m_Data->GetDetailDatabase();
    Camera& camera = TiltedCamera(Vector3f(4, 3, -2));
    renderer.Render(camera, 4, 5, 1, true);
    size_t visible = 0;
    for (int32_t mode = 0; mode < DetailRenderer::kModeCount; ++mode)
        for (const auto& [key, entry] : renderer.GetPatches(mode))
            visible += entry.isCulledVisible ? 1 : 0;
    const IntermediateRendererList& list = camera.GetIntermediateRenderers();
    ASSERT_GT(visible, 0u);
    // 24 is the 12 patches in range times the two modes that have prototypes.
    EXPECT_LT(visible, 24u) << "some patches in range lie beyond the distance or outside the view";
    ASSERT_EQ(list.GetRendererCount(), visible);
    for (const SceneNode& node : list.GetSceneNodes()) {
        // The cast relies on the detail renderer being the sole source of entries in this camera's
        // list.
        auto* patch = static_cast<MeshIntermediateRenderer*>(node.renderer);
        const bool billboard = patch->GetMaterial(0).GetInstanceID() ==
                               renderer.GetMaterial(kDetailGrassBillboard)->GetInstanceID();
        const PropertyBlock& block = patch->GetEmbeddedProperties();
        const float* wave = block.GetVector(PropertyID("_WaveAndDistance"));
        const float* position = block.GetVector(PropertyID("_CameraPosition"));
        ASSERT_NE(wave, nullptr);
        ASSERT_NE(position, nullptr);
        EXPECT_EQ(wave[1], details.GetWavingGrassSpeed() * 0.4f);
        EXPECT_EQ(wave[2], details.GetWavingGrassAmount() * 6) << (billboard ? "billboard" : "grass");
        // The distance squared: 4 x 4 = 16. Both this and its inverse, 1 / 16, are exact in
        // binary, so the comparisons need no tolerance.
        EXPECT_EQ(wave[3], 16.0f);
        EXPECT_EQ(*block.GetFloat(PropertyID("_maxDistanceSqr")), 16.0f);
        // The terrain stands at the origin, so the camera's x of 4 arrives unchanged; the fourth
        // component carries the inverse of the squared distance.
        EXPECT_EQ(position[0], 4.0f);
        EXPECT_EQ(position[3], 1.0f / 16);
        EXPECT_EQ(patch->GetLayer(), 5);
        EXPECT_EQ(patch->GetLightmapIndexInt(), 3);
    }
    // Emptied while the renderer that filled the list still exists.
    camera.GetIntermediateRenderers().Truncate(0);
}

TEST_F(DetailRendererTest, CameraAxesAreTheWorldUpOnTheImagePlaneOrNothing) {
    struct Case {
        const char* what;
        float pitch;
        float height;
        bool zero;
    };
    InstallShaders();
    DetailRenderer& renderer = Renderer();
    // In a vertical view the world up lies along the view direction and has no part on the image
    // plane, so there is nothing to normalise and zero is expected. At a pitch of 0.5 that part
    // has length cos(0.5), about 0.88, so a length of 1 also proves that it was normalised.
    for (const Case& c : {Case{"straight down", 1.5707964f, 3, true},
                          Case{"straight up", -1.5707964f, -3, true}, Case{"tilted", 0.5f, 3, false}}) {
        Camera& camera = MakeCamera(Vector3f(4, c.height, 4));
        TransformOf(camera).SetRotation(EulerToQuaternion(Vector3f(c.pitch, 0, 0)));
        // A distance of 40 keeps patches in reach, so that there is a submitted one to read the
        // axes from.
        renderer.Render(camera, 40, 0, 1, true);
        const IntermediateRendererList& list = camera.GetIntermediateRenderers();
        ASSERT_GT(list.GetRendererCount(), 0u) << c.what;
        const PropertyBlock& block =
            static_cast<MeshIntermediateRenderer*>(list.GetSceneNodes()[0].renderer)->GetEmbeddedProperties();
        for (const char* name : {"_CameraUp", "_CameraRight"}) {
            const float* axis = block.GetVector(PropertyID(name));
            ASSERT_NE(axis, nullptr);
            const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
            EXPECT_NEAR(length, c.zero ? 0.0f : 1.0f, 1e-5f) << c.what << " " << name;
        }
        camera.GetIntermediateRenderers().Truncate(0);
    }
}

TEST_F(DetailRendererTest, DensityIsClampedToZeroAndOne) {
    InstallShaders();
    DetailRenderer& renderer = Renderer();
    Camera& camera = TiltedCamera(Vector3f(4, 3, -2));
    const auto vertexCount = [&](float density) {
        // Without this the patches already built would be reused, and the mesh would still show
        // the density of the previous call.
        renderer.ReloadAllDetails();
        renderer.Render(camera, 4, 0, density, true);
        camera.GetIntermediateRenderers().Truncate(0);
        return Positions(renderer, kDetailGrass, 0).size();
    };
    const size_t full = vertexCount(1);
    ASSERT_GT(full, 0u);
    EXPECT_EQ(vertexCount(1.5f), full);
    EXPECT_EQ(vertexCount(-0.2f), 0u);
    // The entry stays in the map, marked as having no mesh; at() would throw if the patch had
    // merely been left out.
    EXPECT_TRUE(renderer.GetPatches(kDetailGrass).at(0).isMeshNull);
}

// A huge distance reaches every patch without overflowing the patch range; a distance or terrain
// size of zero draws nothing.
TEST_F(DetailRendererTest, ExtremeDistancesAndSizesStayInsideThePatchRange) {
    InstallShaders();
    DetailRenderer& renderer = Renderer();
    Camera& camera = TiltedCamera(Vector3f(4, 3, -2));
    // In patches of 8 units both distances are far beyond what int32_t holds, and converting such
    // a float to an integer is undefined, so the range has to be limited first. Their squares also
    // overflow to infinity.
    for (float distance : {1e30f, std::numeric_limits<float>::max()}) {
        renderer.Render(camera, distance, 0, 1, true);
        EXPECT_EQ(renderer.GetPatches(kDetailGrass).size(), 64u) << distance;
        camera.GetIntermediateRenderers().Truncate(0);
    }
    // Clears the 64 patches left by the loop, so the empty map below speaks for the zero distance
    // alone.
    renderer.ReloadAllDetails();
    renderer.Render(camera, 0, 0, 1, true);
    EXPECT_TRUE(renderer.GetPatches(kDetailGrass).empty());
    // A terrain of no width has patches of no width, which turns the division of positions by
    // patch size into infinities or NaN.
    m_Data->GetHeightmap().SetScale(Vector3f(0, 10, 0));
    renderer.Render(camera, 4, 0, 1, true);
    EXPECT_TRUE(renderer.GetPatches(kDetailGrass).empty());
    EXPECT_EQ(camera.GetIntermediateRenderers().GetRendererCount(), 0u);
}

TEST_F(DetailRendererTest, ReloadingDropsEveryOrOnlyTheDirtyPatches) {
    InstallShaders();
    DetailRenderer& renderer = Renderer();
    Camera& camera = TiltedCamera(Vector3f(4, 3, -2));
    // Collecting is off so that the 64 patches exist, including number 9, whatever the camera's
    // range.
    renderer.Render(camera, 4, 0, 1, false);
    camera.GetIntermediateRenderers().Truncate(0);
    m_Data->GetDetailDatabase().GetPatches()[9].dirty = true;
    renderer.ReloadDirtyDetails();
    // 64 less the one marked dirty; its absence is checked by key, as the maps use the index of
    // the patch in the database.
    EXPECT_EQ(renderer.GetPatches(kDetailGrass).size(), 63u);
    EXPECT_EQ(renderer.GetPatches(kDetailGrass).count(9), 0u);
    renderer.ReloadAllDetails();
    for (int32_t mode = 0; mode < DetailRenderer::kModeCount; ++mode)
        EXPECT_TRUE(renderer.GetPatches(mode).empty());
    // Unlike reloading, which drops patches alone, this also gives up the materials.
    renderer.Cleanup();
    EXPECT_EQ(renderer.GetMaterial(kDetailGrass), nullptr);
}

// The terrain manager draws a terrain's details for the current camera when its settings ask for them.
TEST_F(DetailRendererTest, TheTerrainManagerDrawsDetailsWhenTheTerrainAsksForThem) {
    struct Case {
        const char* what;
        int32_t flags;
        bool foliage;
        float distance;
        bool drawn;
    };
    // The first case draws; the others each change one setting from it, so a failure points to the
    // condition that was ignored. The last shows that a distance of 0.001 is still too small.
    const Case cases[] = {
        {"details on", TerrainInstance::kRenderDetails, true, 4, true},
        {"details flag off", TerrainInstance::kRenderTrees, true, 4, false},
        {"foliage off", TerrainInstance::kRenderDetails, false, 4, false},
        {"distance at the threshold", TerrainInstance::kRenderDetails, true, 0.001f, false},
    };
    InstallShaders();
    auto* manager = static_cast<TerrainManager*>(GetITerrainManager());
    ASSERT_NE(manager, nullptr);
    // Lives on the stack while the manager is given its address, which is why it is removed from
    // the manager before the test ends.
    TerrainInstance terrain(&MakeObject(Vector3f::zero));
    terrain.SetTerrainData(PPtr<TerrainData>(m_Data->GetInstanceID()));
    manager->AddTerrainAndSetActive(&terrain);
    Camera& camera = TiltedCamera(Vector3f(4, 3, -2));
    // The manager takes the camera from here, not from an argument; it is set back to null at the
    // end so that the render manager holds no pointer to this test's camera.
    GetRenderManager().SetCurrentCamera(&camera);
    for (const Case& c : cases) {
        terrain.editorRenderFlags = c.flags;
        terrain.drawTreesAndFoliage = c.foliage;
        terrain.detailObjectDistance = c.distance;
        manager->CullAllTerrains(~0u);
        EXPECT_EQ(camera.GetIntermediateRenderers().GetRendererCount() > 0, c.drawn) << c.what;
        // Leaves the list empty for the next case, whose check asks only whether anything was
        // submitted.
        camera.GetIntermediateRenderers().Truncate(0);
    }
    // A new density rebuilds the patches at the next draw.
    terrain.editorRenderFlags = TerrainInstance::kRenderDetails;
    // The last case left the distance at the threshold, where nothing is drawn.
    terrain.detailObjectDistance = 4;
    manager->CullAllTerrains(~0u);
    camera.GetIntermediateRenderers().Truncate(0);
    const DetailRenderer& details = *terrain.GetRenderers()->details;
    ASSERT_FALSE(details.GetPatches(kDetailGrass).empty());
    // The old patches go at once, before any further draw, so the next one cannot mix two
    // densities.
    terrain.SetDetailObjectDensity(0.5f);
    EXPECT_TRUE(details.GetPatches(kDetailGrass).empty());
    manager->RemoveTerrain(&terrain);
    GetRenderManager().SetCurrentCamera(nullptr);
}

} // namespace
} // namespace Orvex
