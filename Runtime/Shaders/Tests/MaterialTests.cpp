/*
 * Tests materials against small run-time shaders built in code, without compiling shader source. A
 * material takes its saved values from the shader's default properties, or from the error shader's
 * when it has none of its own, and passes them on to a property sheet used for drawing. The tests
 * follow values along that path and through keywords, render queues, copies and the stored binary
 * form. The fixture owns the shaders and materials and destroys them newest first, so a material
 * goes before the shader it was made from.
 */
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"
#include "Runtime/Shaders/TexEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Orvex {
namespace {

using namespace ShaderLang;

// Appends little-endian words and texts as the binary writer stores them.
struct StoredBytes {
    std::vector<uint8_t> bytes;
    void Word(int32_t value) { Raw(&value, 4); }
    void Float(float value) { Raw(&value, 4); }
    // Writes the length, the characters, then zeros up to a multiple of four. "_Cull" takes 4 + 5
    // = 9 bytes and is padded to 12, while "MINE" fills 8 exactly. The rounding counts the whole
    // buffer, so it relies on each earlier entry having ended on a multiple of four, as Word,
    // Float and Text all do.
    void Text(const std::string& text) {
        Word(static_cast<int32_t>(text.size()));
        Raw(text.data(), text.size());
        bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    }
    // Adds no padding, so a caller passing an odd length has to pad afterwards, as Text does.
    void Raw(const void* data, size_t length) {
        const auto* at = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), at, at + length);
    }
};

class Materials : public ShaderTest {
protected:
    void SetUp() override {
        EnsureShaderClassRegistered();
        ShaderTest::SetUp();
    }
    void TearDown() override {
        // Ends linear colour space, if the test turned it on, before the objects are destroyed.
        m_Linear.reset();
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            DestroySingleObject(*object);
        // The error shader set by a test belongs to m_Objects and is gone by now, so the global
        // pointer is cleared before the next test can use it.
        Shader::CleanupErrorForm();
        Shader::SetErrorShader(nullptr);
        ShaderTest::TearDown();
    }

    // A shader of one sub-shader with one pass and the default properties: floats "_Shininess" 0.7
    // and "_Cull" 2, colour "_Color", vector "_Params" and texture "_MainTex" with a scaled and
    // offset texture matrix.
    Shader& MakeShader(const std::string& name) {
        auto form = std::make_unique<RuntimeShader>();
        form->subShaders.push_back(std::make_unique<SubShader>());
        form->subShaders[0]->AddPass(new Pass(kPassNormal));
        // The tag is stored in upper case, yet GetTag finds it as "Queue". "Transparent" is also
        // what gives these materials render queue 3000.
        form->subShaders[0]->tags[GetShaderTagID("QUEUE")] = GetShaderTagID("Transparent");
        PropertySheet* defaults = new PropertySheet();
        defaults->SetFloat(PropertyID("_Shininess"), 0.7f);
        defaults->SetFloat(PropertyID("_Cull"), 2.0f);
        defaults->SetVectorXYZW(PropertyID("_Color"), 1.0f, 0.5f, 0.25f, 1.0f);
        // Only "_Color" is marked as a colour. "_Params" stays a plain vector, which lets the
        // linear-space test show that unmarked vectors are not converted.
        defaults->MarkColorProperty(PropertyID("_Color"));
        defaults->SetVectorXYZW(PropertyID("_Params"), 0.5f, 0.5f, 0.5f, 0.5f);
        auto environment = std::make_unique<TexEnv>(2, 0, "white", "");
        Matrix4x4f matrix;
        matrix.SetIdentity();
        // Elements 0 and 5 are the scale and 12 and 13 the offset, so a material should save scale
        // (2, 3) and offset (0.25, 0.5).
        matrix.m_Data[0] = 2.0f;
        matrix.m_Data[5] = 3.0f;
        matrix.m_Data[12] = 0.25f;
        matrix.m_Data[13] = 0.5f;
        environment->SetMatrix(matrix);
        defaults->AddTexEnv(PropertyID("_MainTex"), std::move(environment));
        form->SetDefaultProperties(defaults);
        // Gives up the reference that came with new. The form keeps its own, so the sheet stays
        // reachable through GetDefaultProperties.
        defaults->Release();
        // Names the floats that render states read. "_Shininess" is left out on purpose for the
        // state-key test.
        form->usedFloatProperties = {PropertyID("_Cull")};
        auto* shader =
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetRuntimeShader(std::move(form), name);
        m_Objects.push_back(shader);
        return *shader;
    }
    // Hands the material to TearDown and returns it as a reference, so a creation call can be
    // wrapped directly. An object must be kept only once, or it would be destroyed twice.
    Material& Keep(Material* material) {
        m_Objects.push_back(material);
        return *material;
    }
    // Held in a member so that linear space lasts until TearDown.
    void UseLinearColorSpace() { m_Linear = std::make_unique<LinearColorSpace>(); }

    std::vector<Object*> m_Objects;
    std::unique_ptr<LinearColorSpace> m_Linear;
};

TEST_F(Materials, WithoutAnyRunTimeFormAMaterialDrawsNothingAndReadsAbsentValuesLoggingOnce) {
    // Recording starts before the material exists, so the single entry counted at the end covers
    // its creation and all the lookups below.
    LogRecorder log;
    Material& material = Keep(Material::NewMaterial(4, kMemShader));
    m_Device->ClearCalls();
    EXPECT_EQ(material.GetPassCount(), 0);
    EXPECT_EQ(material.SetPass(0, 0), nullptr);
    EXPECT_TRUE(m_Device->GetCalls().empty());
    EXPECT_EQ(material.GetFloat(PropertyID("_Shininess")), 0.0f);
    const ColorRGBAf color = material.GetColor(PropertyID("_Color"));
    EXPECT_EQ(color.r + color.g + color.b + color.a, 0.0f);
    EXPECT_FALSE(material.HasProperty(PropertyID("_Color")));
    EXPECT_EQ(material.GetPropertySheet(), nullptr);
    EXPECT_EQ(log.GetEntries().size(), 1u);
}

TEST_F(Materials, AMaterialSavesWhatItsShaderDeclaresButNotTheTextureCompanions) {
    // The error shader must be in place before the material is made, since a material without a
    // shader takes its saved values from it.
    Shader::SetErrorShader(&MakeShader("Hidden/Error"));
    Material& material = Keep(Material::NewMaterial(4, kMemShader));
    const Material::SavedProperties& saved = material.GetSavedProperties();
    EXPECT_EQ(saved.floats.at(PropertyID("_Shininess")), 0.7f);
    EXPECT_EQ(saved.colors.at(PropertyID("_Color")).g, 0.5f);
    // Plain vectors are saved in the same map as colours.
    EXPECT_EQ(saved.colors.count(PropertyID("_Params")), 1u);
    // The scale and offset are saved with the texture entry below, so the companion vectors would
    // only repeat them.
    EXPECT_EQ(saved.colors.count(PropertyID("_MainTex_ST")), 0u);
    EXPECT_EQ(saved.colors.count(PropertyID("_MainTex_TexelSize")), 0u);
    const Material::OrvexTexEnv& texture = saved.texEnvs.at(PropertyID("_MainTex"));
    EXPECT_EQ(texture.m_Scale.x, 2.0f);
    EXPECT_EQ(texture.m_Scale.y, 3.0f);
    EXPECT_EQ(texture.m_Offset.x, 0.25f);
    EXPECT_EQ(texture.m_Offset.y, 0.5f);
    EXPECT_EQ(material.GetPassCount(), 1) << "a material without shader draws with the error shader";
}

TEST_F(Materials, AWrittenMaterialListsPropertiesInNameOrderAndAReadKeepsTheFirstOfAName) {
    const int32_t b = PropertyID("_B");
    const int32_t a = PropertyID("_A");
    // The name IDs run opposite to the alphabet here, so a list sorted by ID would put "_B" first
    // and fail the check below.
    ASSERT_LT(b, a) << "\"_B\" was interned first";
    Shader& shader = MakeShader("Ordered");
    Material& material = Keep(Material::CreateMaterial(shader, 0));
    material.SetName("M");
    // With the sheet gone, writing has to gather the values from the shader again, which brings in
    // the two defaults added below.
    material.DropPropertySheet();
    PropertySheet* defaults = shader.GetRuntimeShader()->GetDefaultProperties();
    defaults->SetFloat(b, 1.0f);
    defaults->SetFloat(a, 2.0f);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(material, bytes, 0));

    StoredBytes floats;
    // The count covers "_A" and "_B" plus the two floats from MakeShader. It leads the searched
    // bytes, so an extra or missing entry also breaks the match.
    floats.Word(4);
    for (const auto& [name, value] : std::vector<std::pair<std::string, float>>{
             {"_A", 2.0f}, {"_B", 1.0f}, {"_Cull", 2.0f}, {"_Shininess", 0.7f}}) {
        floats.Text(name);
        floats.Float(value);
    }
    const std::string written(bytes.begin(), bytes.end());
    EXPECT_NE(written.find(std::string(floats.bytes.begin(), floats.bytes.end())), std::string::npos)
        << "the shader's defaults were added before writing, each list sorted by name";

    StoredBytes stored;
    // The words follow the stored field order: name, shader reference in two words, keyword count
    // and text, custom queue -1, no textures, two floats, no colours.
    stored.Text("Read");
    stored.Word(shader.GetInstanceID());
    stored.Word(0);
    stored.Word(1);
    stored.Text("MINE");
    stored.Word(-1);
    stored.Word(0);
    // Both entries count, although they share the name "_X". The first value, 1, is the one that
    // survives the read.
    stored.Word(2);
    stored.Text("_X");
    stored.Float(1.0f);
    stored.Text("_X");
    stored.Float(2.0f);
    stored.Word(0);
    DynamicArray<uint8_t> input;
    input.resize_uninitialized(stored.bytes.size());
    std::memcpy(input.data(), stored.bytes.data(), stored.bytes.size());
    Material& read = Keep(Material::NewMaterial(4, kMemShader));
    ASSERT_TRUE(ReadObjectFromVector(read, input, 0));
    EXPECT_EQ(read.GetSavedProperties().floats.at(PropertyID("_X")), 1.0f);
    EXPECT_EQ(read.GetShaderKeywords().size(), 1u);
    EXPECT_EQ(read.GetShaderPPtr().GetInstanceID(), shader.GetInstanceID());
}

TEST_F(Materials, ColourPropertiesReachTheSheetInLinearSpaceAndReadBackInGamma) {
    UseLinearColorSpace();
    Material& material = Keep(Material::CreateMaterial(MakeShader("Lit"), 0));
    const int32_t color = PropertyID("_Color");
    const int32_t params = PropertyID("_Params");
    material.SetColor(color, ColorRGBAf(0.5f, 0.5f, 1.5f, 0.5f));
    material.SetColor(params, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    int32_t source = 0;
    const float* inSheet = material.GetPropertySheet()->GetVector(color, source);
    // A channel of 0.5 follows the sRGB curve: ((0.5 + 0.055) / 1.055) ^ 2.4 = 0.214041. The blue
    // channel, 1.5, lies above one and comes out near 1.5 ^ 2.4, about 2.6462. Alpha is not
    // converted.
    EXPECT_NEAR(inSheet[0], 0.214041f, 1e-5f);
    EXPECT_NEAR(inSheet[2], 2.646183f, 1e-4f);
    EXPECT_EQ(inSheet[3], 0.5f);
    EXPECT_EQ(material.GetPropertySheet()->GetVector(params, source)[0], 0.5f) << "not declared a colour";
    // The saved value stays in gamma space as it was set; only the sheet holds the linear one.
    EXPECT_EQ(material.GetSavedProperties().colors.at(color).r, 0.5f);
    const ColorRGBAf back = material.GetColor(color);
    EXPECT_NEAR(back.r, 0.5f, 1e-4f);
    EXPECT_NEAR(back.b, 1.5f, 1e-4f);
    EXPECT_EQ(back.a, 0.5f);
}

TEST_F(Materials, SetPassAppliesThePassAndLeavesTheGlobalKeywordsAsFound) {
    Material& material = Keep(Material::CreateMaterial(MakeShader("Drawn"), 0));
    material.SetShaderKeywords({EngineString("MINE"), EngineString("SPOT")});
    // The material's bits join the number given to "MINE" with that of "SPOT", which is 0.
    EXPECT_EQ(material.GetKeywordBits(),
              ShaderKeywords::Bit(ShaderKeywords::Create("MINE")) | ShaderKeywords::Bit(0));
    // Bit 3 belongs to neither of the material's keywords, so leftover material bits or a lost
    // global bit would both show up afterwards.
    SetGlobalKeywordSet(ShaderKeywords::Bit(3));
    m_Device->ClearCalls();
    material.SetPass(0, 0);
    EXPECT_FALSE(m_Device->GetCalls().empty());
    EXPECT_EQ(GetGlobalKeywordSet(), ShaderKeywords::Bit(3));
    // The shader has a single pass, so index 5 is out of range. The global set has to survive this
    // early exit too.
    EXPECT_EQ(material.SetPass(5, 0), nullptr);
    EXPECT_EQ(GetGlobalKeywordSet(), ShaderKeywords::Bit(3));
}

TEST_F(Materials, TheStateKeyFollowsOnlyThePropertiesRenderStatesRead) {
    Material& material = Keep(Material::CreateMaterial(MakeShader("Keyed"), 0));
    const uint32_t before = material.GetStateKey();
    EXPECT_NE(before, 0u);
    // "_Shininess" is not among the floats used by render states, so the key stays the same;
    // changing "_Cull" from 2 to 0 below must alter it.
    material.SetFloat(PropertyID("_Shininess"), 0.1f);
    EXPECT_EQ(material.GetStateKey(), before);
    material.SetFloat(PropertyID("_Cull"), 0.0f);
    EXPECT_NE(material.GetStateKey(), before);
    EXPECT_EQ(material.GetSavedProperties().floats.at(PropertyID("_Cull")), 0.0f);
}

TEST_F(Materials, QueuesCopiesAndInstancesKeepWhatTheyShould) {
    Shader& shader = MakeShader("Queued");
    Material& material = Keep(Material::CreateMaterial(shader, 0));
    EXPECT_STREQ(material.GetName(), "Queued");
    // A negative queue means no custom one, so the shader's tag decides. Zero is a valid custom
    // queue, as the next check shows.
    material.SetCustomRenderQueue(-5);
    EXPECT_EQ(material.GetRenderQueue(), 3000);
    material.SetCustomRenderQueue(0);
    EXPECT_EQ(material.GetRenderQueue(), 0);
    material.SetShaderKeywords({EngineString("MINE")});
    EXPECT_EQ(material.GetTag("Queue", false, "none"), EngineString("Transparent"));
    EXPECT_EQ(material.GetTag("Missing", true, "none"), EngineString("none"));

    // The source has a keyword and custom queue 0 by now. A copy takes neither and falls back to
    // the tag's 3000, whereas the instance made below keeps both.
    Material& copy = Keep(Material::CreateCopy(material, 0));
    EXPECT_TRUE(copy.GetShaderKeywords().empty());
    EXPECT_EQ(copy.GetRenderQueue(), 3000);

    Material* instance = &Keep(Material::GetInstantiatedMaterial(&material, 5));
    EXPECT_STREQ(instance->GetName(), "Queued (Instance)");
    EXPECT_EQ(instance->GetRenderQueue(), 0);
    EXPECT_EQ(instance->GetShaderKeywords().size(), 1u);
    EXPECT_NE(instance->GetPropertySheet(), material.GetPropertySheet());
    // Asking again with the same number, 5, returns the instance itself, which is why it is not
    // kept a second time. With 6 a new instance is made and the name suffix is added again.
    EXPECT_EQ(Material::GetInstantiatedMaterial(instance, 5), instance);
    Material& second = Keep(Material::GetInstantiatedMaterial(instance, 6));
    EXPECT_STREQ(second.GetName(), "Queued (Instance) (Instance)");

    const PropertySheet* sheet = material.GetPropertySheet();
    // Removing the shader clears the reference but keeps the sheet, at the same address, and the
    // two saved floats.
    material.SetShader(nullptr);
    EXPECT_EQ(material.GetPropertySheet(), sheet);
    EXPECT_EQ(material.GetShaderPPtr().GetInstanceID(), 0);
    EXPECT_EQ(material.GetSavedProperties().floats.size(), 2u);
}

TEST_F(Materials, TheTypeTreeDescribesTheStoredForm) {
    Material& material = Keep(Material::NewMaterial(4, kMemShader));
    TypeTree tree;
    // The material holds no properties, yet the tree must still describe the element types of its
    // empty lists.
    GenerateTypeTree(material, tree, 0);
    EXPECT_EQ(tree.m_Type, "Material");
    EXPECT_EQ(tree.m_Version, 3);
    struct Case {
        const char* path;
        const char* type;
        int32_t version;
        uint32_t metaFlag;
    };
    // In these paths a container's elements sit under "Array.data", and a map's key and value
    // under "first" and "second". The offset's y is listed to show that a member inside a flagged
    // structure carries the flag as well.
    const Case cases[] = {
        {"m_Shader", "PPtr<Shader>", 1, 0},
        {"m_ShaderKeywords", "vector", 1, 0},
        {"m_ShaderKeywords.Array.data", "string", 1, 0},
        {"m_CustomRenderQueue", "int", 1, 0},
        {"m_SavedProperties", "OrvexPropertySheet", 2, 0},
        {"m_SavedProperties.m_TexEnvs", "map", 1, 0},
        {"m_SavedProperties.m_TexEnvs.Array.data.first", "FastPropertyName", 1, 0},
        {"m_SavedProperties.m_TexEnvs.Array.data.first.name", "string", 1, 0},
        {"m_SavedProperties.m_TexEnvs.Array.data.second", "OrvexTexEnv", 1, 0},
        {"m_SavedProperties.m_TexEnvs.Array.data.second.m_Texture", "PPtr<Texture>", 1, 0},
        {"m_SavedProperties.m_TexEnvs.Array.data.second.m_Scale", "Vector2f", 1, 0x200000},
        {"m_SavedProperties.m_TexEnvs.Array.data.second.m_Offset.y", "float", 1, 0x200000},
        {"m_SavedProperties.m_Floats.Array.data.second", "float", 1, 0},
        {"m_SavedProperties.m_Colors.Array.data.second", "ColorRGBA", 1, 0x200000},
    };
    for (const Case& c : cases) {
        const TypeTree* node = FindTypeTreeChildByPath(tree, c.path);
        // Stops at a missing node, since the checks below read through the pointer.
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->m_Type, c.type) << c.path;
        EXPECT_EQ(node->m_Version, c.version) << c.path;
        // Compares this one bit only, so other flags on a node do not affect the result.
        EXPECT_EQ(node->m_MetaFlag & 0x200000, c.metaFlag) << c.path;
    }
}

} // namespace
} // namespace Orvex
