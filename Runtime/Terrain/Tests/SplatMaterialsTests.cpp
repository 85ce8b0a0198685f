/*
 * Checks which materials a terrain's splat layers are drawn with: how many passes, with which
 * shaders and textures, and what happens when shaders are missing. A test installs shaders through
 * a script mapper in the manager context, adds layers to the terrain data and then asks a
 * SplatMaterials object for its array of materials, one per pass. The mapper and the layers have
 * to be in place before that request, since the result depends on both.
 */
#include "Runtime/Terrain/SplatMaterials.h"

#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Each name serves twice, as the key under which the mapper offers the shader and as the name
// expected on the resulting material.
const char* const kFirstPass = "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass";
const char* const kAddPass = "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass";

class SplatMaterialsTest : public CameraTest {
protected:
    void SetUp() override {
        RegisterTerrainRenderTestClasses();
        CameraTest::SetUp();
        m_Data = &MakeTerrainData(0, Vector3f(2, 10, 2));
    }
    // Goes from user to used: the materials first, then the terrain data they refer to. The
    // context's slot is cleared before the mapper is destroyed, so it does not point to a dead
    // object in between.
    void TearDown() override {
        m_Materials.reset();
        DestroySingleObject(m_Data);
        GetManagerContext().m_Managers[kScriptMapperSlot] = nullptr;
        if (m_Mapper != nullptr)
            DestroySingleObject(m_Mapper);
        CameraTest::TearDown();
    }
    // A shader of one pass declaring the textures, with the "SplatCount" tag when given.
    Shader& MakeShader(const char* name, const char* splatCount, const std::vector<const char*>& textures) {
        auto form = std::make_unique<ShaderLang::RuntimeShader>();
        form->subShaders.push_back(std::make_unique<ShaderLang::SubShader>());
        form->subShaders[0]->AddPass(new ShaderLang::Pass(ShaderLang::kPassNormal));
        // The value is stored as a tag ID as well, so the number of layers per pass is passed as
        // the text "4". Without the tag, a shader is not taken to draw four layers in a pass.
        if (splatCount != nullptr)
            form->subShaders[0]->tags[ShaderLang::GetShaderTagID("SplatCount")] = ShaderLang::GetShaderTagID(splatCount);
        auto* defaults = new ShaderLang::PropertySheet();
        for (const char* texture : textures)
            defaults->AddTexEnv(PropertyID(texture), std::make_unique<TexEnv>(2, 0, "white", ""));
        form->SetDefaultProperties(defaults);
        // Drops the reference from creation, as the form has been given the sheet.
        defaults->Release();
        form->PostLoad();
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetRuntimeShader(std::move(form), name);
        Own(*shader);
        return *shader;
    }
    void InstallBuiltinShaders() {
        // One control texture and four slots each for colours and normals, in line with the "4" in
        // the tag.
        const std::vector<const char*> splat = {"_Control", "_Splat0", "_Splat1", "_Splat2", "_Splat3",
                                                "_Normal0", "_Normal1", "_Normal2", "_Normal3"};
        Shader& first = MakeShader(kFirstPass, "4", splat);
        Shader& add = MakeShader(kAddPass, "4", splat);
        Shader& diffuse = MakeShader("Diffuse", nullptr, {"_MainTex"});
        m_Mapper = MakeScriptMapper({{&first, kFirstPass}, {&add, kAddPass}, {&diffuse, "Diffuse"}});
        GetManagerContext().m_Managers[kScriptMapperSlot] = m_Mapper;
    }
    // Makes a new object on every call, and the material arrays of the previous one end with it. A
    // test that asks the same object twice goes through m_Materials or keeps the reference.
    SplatMaterials& Materials() {
        m_Materials = std::make_unique<SplatMaterials>(PPtr<TerrainData>(m_Data->GetInstanceID()));
        return *m_Materials;
    }
    // The layers have no texture; the tests that use them depend on their number alone.
    void AddLayers(int count) {
        for (int i = 0; i < count; ++i)
            m_Data->GetSplatDatabase().GetSplatPrototypes().emplace_back();
    }

    TerrainData* m_Data = nullptr;
    // Not handed to Own, unlike the shaders, so TearDown destroys it; null until a test installs
    // one.
    ScriptMapper* m_Mapper = nullptr;
    std::unique_ptr<SplatMaterials> m_Materials;
};

TEST_F(SplatMaterialsTest, SixLayersDrawInTwoPassesTheSecondAnAddPassOneQueueLater) {
    InstallBuiltinShaders();
    AddLayers(6);
    int32_t passes = 0;
    Material* const* materials = Materials().GetSplatMaterials(nullptr, passes);
    // Six layers at four per pass round up to two passes; the second carries layers 4 and 5 and
    // leaves its last two slots empty.
    ASSERT_EQ(passes, 2);
    EXPECT_EQ(std::string(materials[0]->GetShader()->GetName()), kFirstPass);
    EXPECT_EQ(std::string(materials[1]->GetShader()->GetName()), kAddPass);
    // The add pass blends over the first, so it has to be drawn after it.
    EXPECT_EQ(materials[1]->GetRenderQueue(), materials[0]->GetRenderQueue() + 1);
    EXPECT_EQ(materials[1]->GetTexture(PropertyID("_Splat2")), nullptr) << "layer 6 does not exist";
    // The same request again makes nothing anew.
    Material* first = materials[0];
    // Asked of m_Materials directly, because Materials() would make a new object and with it new
    // materials.
    EXPECT_EQ(m_Materials->GetSplatMaterials(nullptr, passes)[0], first);
}

TEST_F(SplatMaterialsTest, NoLayersDrawOnePassWithoutControlTexture) {
    InstallBuiltinShaders();
    int32_t passes = 0;
    Material* const* materials = Materials().GetSplatMaterials(nullptr, passes);
    // Zero layers would divide into zero passes, yet one is still expected, so that the terrain
    // does not vanish.
    ASSERT_EQ(passes, 1);
    EXPECT_EQ(materials[0]->GetTexture(PropertyID("_Control")), nullptr);
    EXPECT_EQ(materials[0]->GetTexture(PropertyID("_Splat0")), nullptr);
}

TEST_F(SplatMaterialsTest, MoreThan128LayersDraw32PassesAndWarn) {
    InstallBuiltinShaders();
    AddLayers(140);
    ConsoleCapture console;
    int32_t passes = 0;
    SplatMaterials& materials = Materials();
    materials.GetSplatMaterials(nullptr, passes);
    // 140 layers would need 35 passes; the limit of 32 passes at four layers each is where the 128
    // in the warning comes from.
    EXPECT_EQ(passes, SplatMaterials::kMaxPasses);
    const size_t warned = console.GetText().find("at most 128 splat layers");
    EXPECT_NE(warned, std::string::npos);
    // Once for the terrain, not every frame it draws.
    materials.GetSplatMaterials(nullptr, passes);
    // The search starts just behind the first hit, so only a second warning could be found.
    EXPECT_EQ(console.GetText().find("at most 128 splat layers", warned + 1), std::string::npos);
}

TEST_F(SplatMaterialsTest, TemplateWithoutFourLayersPerPassDrawsOnePass) {
    InstallBuiltinShaders();
    AddLayers(6);
    // No "SplatCount" tag, so the six layers, which take two passes with the built-in shaders, are
    // left to this shader in one.
    Shader& own = MakeShader("Custom/Terrain", nullptr, {"_MainTex"});
    Material* templateMaterial = Material::CreateMaterial(own, 0);
    Own(*templateMaterial);
    int32_t passes = 0;
    Material* const* materials = Materials().GetSplatMaterials(templateMaterial, passes);
    ASSERT_EQ(passes, 1);
    EXPECT_EQ(materials[0]->GetShader(), &own);
    // This asks a fresh object, so the array in materials must not be used from here on.
    ASSERT_NE(Materials().GetSplatBaseMaterial(templateMaterial), nullptr);
}

TEST_F(SplatMaterialsTest, MissingShadersFallBackToDiffuseWithTheirError) {
    Shader& diffuse = MakeShader("Diffuse", nullptr, {"_MainTex"});
    // The mapper knows neither splat shader, which forces the fallback; Diffuse itself has to be
    // there for it to work.
    m_Mapper = MakeScriptMapper({{&diffuse, "Diffuse"}});
    GetManagerContext().m_Managers[kScriptMapperSlot] = m_Mapper;
    AddLayers(2);
    ConsoleCapture console;
    int32_t passes = 0;
    Material* const* materials = Materials().GetSplatMaterials(nullptr, passes);
    // Diffuse has no layer slots, so a single pass is drawn.
    ASSERT_EQ(passes, 1);
    EXPECT_EQ(materials[0]->GetShader(), &diffuse);
    EXPECT_NE(console.GetText().find("Unable to find shaders used for the terrain engine. Please include "
                                     "Nature/Terrain/Diffuse shader in Graphics settings."),
              std::string::npos);
}

} // namespace
} // namespace Orvex
