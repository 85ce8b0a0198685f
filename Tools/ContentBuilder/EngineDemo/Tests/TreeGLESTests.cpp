// Terrain trees and grass drawn by a camera on the real OpenGL ES 2.0 device (Mesa, headless) with the
// content builder's shaders: a near tree as its own mesh, a far one as a billboard that samples the
// imposter atlas the hidden camera rendered, and grass, read back from the screen over a blue
// background in their textures' colours times their tints.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ITerrainManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainShaderLookup.h"
#include "Runtime/Terrain/TerrainShaderSources.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/TreeImposterAtlas.h"
#include "Runtime/Terrain/TreeRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kSize = 32;

class TreeGLES : public GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        RegisterTerrainTestClasses();
        SetUpScreen(kSize);
        // Textures reach the device through the image services.
        TextureImageServices::Install();
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kSize, kSize});
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        ShaderLang::ShaderLanguageServices::Install(true);
        const std::string body = kTreeLeavesShaderBody;
        Shader* renderTex =
            Parse(std::string("Shader \"") + kTreeLeavesRenderTexShaderName + "\"" + body + "}\n");
        Shader* billboard = Parse(kBillboardTreeShaderSource);
        ASSERT_TRUE(renderTex != nullptr && billboard != nullptr);
        // As the content builder enters them, so that the renderers and the leaves find them by name.
        std::vector<std::pair<Shader*, std::string>> named{{billboard, "Hidden/TerrainEngine/BillboardTree"},
                                                           {renderTex, kTreeLeavesRenderTexShaderName}};
        for (const char* name : kDetailShaderNames) {
            Shader* detail = Parse(std::string("Shader \"") + name + "\"" + kDetailShaderBody);
            ASSERT_NE(detail, nullptr) << name;
            named.emplace_back(detail, name);
        }
        m_Mapper = MakeScriptMapper(named);
        SetManagerInContext(kScriptMapperSlot, m_Mapper);
        Shader* leaves =
            Parse(std::string("Shader \"") + kTreeLeavesShaderName + "\"" + body +
                  "    Dependency \"BillboardShader\" = \"" + kTreeLeavesRenderTexShaderName + "\"\n}\n");
        ASSERT_NE(leaves, nullptr);
        MakeTreeData(*leaves);
        MakeCamera();
    }
    void TearDown() override {
        if (m_Terrain != nullptr)
            GetITerrainManager()->RemoveTerrain(m_Terrain.get());
        m_Terrain.reset();
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            if (dynamic_cast<GameObject*>(*object) != nullptr)
                DestroyObjectHighLevel(*object, true);
            else
                DestroySingleObject(*object);
        SetManagerInContext(kScriptMapperSlot, nullptr);
        if (m_Mapper != nullptr)
            DestroySingleObject(m_Mapper);
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
        GetRenderManager().SetCurrentCamera(nullptr);
        GetRenderManager().SetWindowRect(Rectf{});
        InstallModuleInterface<RenderLoopServices>(nullptr);
        InstallModuleInterface<GfxImageServices>(nullptr);
        TearDownScreen();
    }

    Shader* Parse(const std::string& text) {
        auto* shader =
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        m_Objects.push_back(shader);
        return shader->SetScript(text.c_str()) ? shader : nullptr;
    }
    template <class T>
    T* Produce(int32_t classID) {
        auto* object = static_cast<T*>(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(object);
        return object;
    }
    // A 4 x 4 texture of one colour.
    Texture2D& MakeTexture(const GLESTestPixel& color) {
        auto* texture = Produce<Texture2D>(Texture2D::kClassID);
        texture->Reset();
        texture->Resize(4, 4, 4, false);
        for (int32_t texel = 0; texel < 16; ++texel)
            std::copy(color.begin(), color.end(), texture->GetRawImageData() + 4 * texel);
        texture->Apply(false, false);
        return *texture;
    }
    // A quad 2 wide and 4 tall facing -z, on a terrain of 400 x 400 units: a yellow texture tinted
    // magenta by its material, so red only where both reach the pixel.
    void MakeTreeData(Shader& leaves) {
        auto* material = Produce<Material>(Material::kClassID);
        material->SetShader(&leaves);
        material->SetTexture(TerrainPropertyID("_MainTex"), &MakeTexture({255, 255, 0, 255}));
        material->SetColor(TerrainPropertyID("_Color"), ColorRGBAf(1, 0, 1, 1));
        auto* mesh = Produce<Mesh>(Mesh::kClassID);
        mesh->SetVertices(std::vector<Vector3f>{{-1, 0, 0}, {1, 0, 0}, {-1, 4, 0}, {1, 4, 0}});
        const std::vector<Vector2f> uvs{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        mesh->SetUv(0, uvs.data(), uvs.size());
        mesh->SetIndices(0, std::vector<uint16_t>{0, 2, 1, 1, 2, 3}, kPrimitiveTriangles);
        mesh->RecalculateBounds();
        auto* prefab = Produce<GameObject>(GameObject::kClassID);
        std::string error;
        prefab->ProduceAndAttachComponent(Transform::kClassID, error);
        auto* filter =
            static_cast<MeshFilter*>(prefab->ProduceAndAttachComponent(MeshFilter::kClassID, error));
        auto* renderer =
            static_cast<MeshRenderer*>(prefab->ProduceAndAttachComponent(MeshRenderer::kClassID, error));
        ASSERT_TRUE(filter != nullptr && renderer != nullptr) << error;
        filter->SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(material->GetInstanceID()), 0);

        // 16 cells of 25 units a side.
        m_Data = &MakeTerrainData(0, Vector3f(25, 1, 25));
        ASSERT_EQ(m_Data->GetHeightmap().GetSize().x, 400);
        m_Objects.push_back(m_Data);
        TreePrototype prototype;
        prototype.prefab = PPtr<GameObject>(prefab->GetInstanceID());
        m_Data->GetTreeDatabase().GetTreePrototypes().push_back(prototype);
        m_Data->GetTreeDatabase().RefreshPrototypes();
        ASSERT_FALSE(m_Data->GetTreeDatabase().GetPrototypeRecords()[0]->imposterMaterials.empty());
    }
    // Dense grass over the whole terrain: 16 x 16 patches of 16 x 16 cells, ten tufts a cell, of a
    // magenta texture under white healthy and dry tints.
    void Sow() {
        DetailDatabase& details = m_Data->GetDetailDatabase();
        DetailPrototype tuft;
        tuft.prototypeTexture = PPtr<Texture2D>(MakeTexture({255, 0, 255, 255}).GetInstanceID());
        tuft.healthyColor = tuft.dryColor = ColorRGBAf(1, 1, 1, 1);
        tuft.renderMode = kDetailGrass;
        details.GetDetailPrototypes().push_back(tuft);
        details.SetPatchLayout(16, 16);
        DetailPatch patch;
        patch.layerIndices = {0};
        patch.numberOfObjects.assign(256, 10);
        details.GetPatches().assign(256, patch);
        details.SetDetailPrototypesDirty();
    }
    void Plant(float x, float z, float scale) {
        TreeInstance tree;
        tree.position = Vector3f(x / 400, 0, z / 400);
        tree.widthScale = tree.heightScale = scale;
        tree.color = tree.lightmapColor = ColorRGBA32(0xffffffffu);
        m_Data->GetTreeDatabase().GetInstances().push_back(tree);
    }
    void MakeCamera() {
        auto* holder = Produce<GameObject>(GameObject::kClassID);
        std::string error;
        holder->ProduceAndAttachComponent(Transform::kClassID, error);
        m_Camera = static_cast<Camera*>(holder->ProduceAndAttachComponent(Camera::kClassID, error));
        ASSERT_NE(m_Camera, nullptr) << error;
        holder->Activate();
        m_Camera->SetClearFlags(Camera::kClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
    }
    // The terrain drawn once by the camera standing at the point, looking along +z.
    GLESTestPixel DrawFrom(const Vector3f& position) {
        m_Camera->GetGameObject()->GetTransformComponent()->SetPosition(position);
        auto* trees = m_Terrain != nullptr ? nullptr : &m_Data->GetTreeDatabase();
        if (trees != nullptr) {
            auto* owner = Produce<GameObject>(GameObject::kClassID);
            std::string error;
            owner->ProduceAndAttachComponent(Transform::kClassID, error);
            owner->Activate();
            m_Terrain = std::make_unique<TerrainInstance>(owner);
            m_Terrain->SetTerrainData(PPtr<TerrainData>(m_Data->GetInstanceID()));
            m_Terrain->editorRenderFlags = TerrainInstance::kRenderTrees | TerrainInstance::kRenderDetails;
            GetITerrainManager()->AddTerrainAndSetActive(m_Terrain.get());
        }
        GetRenderManager().RenderCameras();
        GetRenderManager().SetCurrentCamera(m_Camera);
        m_Device->SetRenderTargets(m_BackColor, nullptr);
        return ReadFramebufferPixel(kSize / 2, kSize / 2);
    }

    ScriptMapper* m_Mapper = nullptr;
    TerrainData* m_Data = nullptr;
    Camera* m_Camera = nullptr;
    std::unique_ptr<TerrainInstance> m_Terrain;
    std::vector<Object*> m_Objects;
};

void ExpectRed(const GLESTestPixel& pixel, const char* what) {
    EXPECT_GT(int(pixel[0]), 240) << what;
    EXPECT_LT(int(pixel[1]), 20) << what;
    EXPECT_LT(int(pixel[2]), 20) << what;
}

TEST_F(TreeGLES, ANearTreeIsDrawnAsItsMeshAndAFarOneAsABillboardFromTheAtlas) {
    Plant(200, 210, 1);
    Plant(200, 300, 10);
    const GLESTestPixel near = DrawFrom(Vector3f(200, 2, 200));
    const TreeRenderer& trees = *m_Terrain->GetRenderers()->trees;
    EXPECT_EQ(trees.GetMeshTrees(), (std::vector<int32_t>{0}));
    ExpectRed(near, "the tree");
    // Below the horizon, where the far tree's billboard stands behind it, only the mesh is seen.
    ExpectRed(ReadFramebufferPixel(kSize / 2, kSize / 2 - 4), "the mesh, its texture times its material's colour");

    // From beside the far tree's axis the near one is out of view; the far one is a billboard.
    const GLESTestPixel far = DrawFrom(Vector3f(200, 20, 230));
    ASSERT_FALSE(trees.GetBillboardMeshes().empty());
    EXPECT_TRUE(trees.GetImposterAtlas()->IsEnabled());
    ExpectRed(far, "the billboard, the tree's picture in the atlas");
    // Without its picture in the atlas the billboard is cut out entirely.
    EXPECT_EQ(trees.GetMeshTrees(), (std::vector<int32_t>{0})) << "the near tree, behind the camera";
}

// Low over dense grass the camera looks through its tufts, cut out where the atlas is clear.
TEST_F(TreeGLES, GrassBeforeTheCameraCoversTheBackground) {
    Sow();
    const GLESTestPixel ahead = DrawFrom(Vector3f(200, 0.8f, 190));
    EXPECT_FALSE(m_Terrain->GetRenderers()->details->GetPatches(kDetailGrass).empty());
    // The tufts' feet are darker than their tips; the texture's hue holds.
    EXPECT_GT(int(ahead[0]), 100) << "the grass's texture";
    EXPECT_LT(int(ahead[1]), 20) << "the grass's texture";
    EXPECT_NEAR(int(ahead[0]), int(ahead[2]), 2) << "the grass's texture";
}

} // namespace
} // namespace Orvex
