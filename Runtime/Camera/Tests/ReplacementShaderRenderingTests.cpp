/*
 * Checks which objects are drawn, how often and in what order when a replacement shader takes over
 * from the materials' own. The fixture builds shaders from short descriptions, wraps them in
 * materials, and places renderers that log their name on each draw. The tests then pass nodes or a
 * render object list to the replacement calls and compare the log with the expected sequence. The
 * log is shared static state and is cleared before each run that is measured.
 */
#include "Runtime/Camera/ReplacementShaderRendering.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Camera/Tests/DepthTextureTestShaders.h"
#include "Runtime/Camera/Tests/TestRenderer.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

using namespace ShaderLang;

// The names of the renderers drawn, once per pass, in order.
std::vector<std::string> s_ReplacementDraws;

// Logs its name and then draws as the base does. Each pass of each material adds one entry, so the
// log shows pass counts as well as order.
class ReplacementDrawRenderer : public TestRenderer {
public:
    ReplacementDrawRenderer(const char* name, const Vector3f& centre) : TestRenderer(centre, 0.5f), m_Name(name) {}
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override {
        s_ReplacementDraws.push_back(m_Name);
        TestRenderer::Render(subsetIndex, channels);
    }

private:
    std::string m_Name;
};

// A "RenderType" value ("" for none) and the number of passes of one sub-shader.
struct SubShaderForm {
    const char* renderType;
    int passes;
};

class ReplacementRendering : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // The services go in before the shader language starts and come out after it is cleaned
        // up, so they are there for its whole lifetime.
        InstallShaderLangServices();
        InitializeShaderLang();
        // The log is static and outlives a test, so entries of the test before must go.
        s_ReplacementDraws.clear();
        // At the origin looking down +Z: farther objects have smaller view z.
        m_Camera = &MakeCamera("eye");
        // The scene and list calls take no camera argument, so the camera is made current here for
        // the whole test.
        GetRenderManager().SetCurrentCamera(m_Camera);
    }
    void TearDown() override {
        // Cleared before the base tears down, so the render manager does not keep a pointer to a
        // camera that is going away.
        GetRenderManager().SetCurrentCamera(nullptr);
        // Nodes hold raw pointers to the renderers, so they go first.
        m_Nodes.clear();
        m_Renderers.clear();
        CameraTest::TearDown();
        CleanupShaderLang();
        RemoveShaderLangServices();
    }

    // Builds one sub-shader per form, in the order given, which matters because the tests depend
    // on sub-shader order. The finished form moves into the shader object, and Own hands that
    // object to the fixture for cleanup.
    Shader& MakeShader(std::initializer_list<SubShaderForm> forms) {
        auto form = std::make_unique<RuntimeShader>();
        for (const SubShaderForm& f : forms) {
            auto subShader = std::make_unique<SubShader>();
            for (int i = 0; i < f.passes; ++i)
                subShader->AddPass(new Pass(kPassNormal));
            // An empty value leaves the tag off entirely, which is how an untyped material differs
            // from one whose type merely fails to match.
            if (f.renderType[0] != '\0')
                subShader->tags[GetShaderTagID("RenderType")] = GetShaderTagID(f.renderType);
            form->subShaders.push_back(std::move(subShader));
        }
        // Runs once all sub-shaders are in place and before the form is moved away.
        form->PostLoad();
        auto* shader =
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetRuntimeShader(std::move(form), "Test/Replacement");
        Own(*shader);
        return *shader;
    }

    // A material over a one-pass shader of the "RenderType" value.
    Material& MakeTypedMaterial(const char* renderType) {
        Material* material = Material::CreateMaterial(MakeShader({{renderType, 1}}), 0);
        Own(*material);
        return *material;
    }

    // A visible node of a renderer at the depth with the materials.
    VisibleNode& AddNode(const char* name, float depth, std::initializer_list<Material*> materials) {
        // The renderers sit behind unique_ptr, so growing the vector moves the pointers and leaves
        // node.renderer valid.
        auto& renderer = *m_Renderers.emplace_back(
            std::make_unique<ReplacementDrawRenderer>(name, Vector3f(0.0f, 0.0f, depth)));
        for (Material* material : materials)
            renderer.AddMaterial(PPtr<Material>(material->GetInstanceID()));
        // Brings the transform up to date before it is copied; the node keeps its own copy and
        // would not see a later update.
        renderer.UpdateTransformInfo();
        VisibleNode& node = m_Nodes.emplace_back();
        // The cast assigns just the TransformInfo part of the node, and the renderer pointer is
        // set separately.
        static_cast<TransformInfo&>(node) = renderer.GetTransformInfo();
        node.renderer = &renderer;
        return node;
    }

    // Returns copies in the order of insertion, so any other order in the log comes from the code
    // under test.
    std::vector<VisibleNode> Nodes() const { return {m_Nodes.begin(), m_Nodes.end()}; }

    Camera* m_Camera = nullptr;
    std::vector<std::unique_ptr<ReplacementDrawRenderer>> m_Renderers;
    // Stable addresses: render objects point at their nodes.
    std::deque<VisibleNode> m_Nodes;
};

// The replacement sub-shader is the one whose RenderType value equals that of the material's
// shader. Two passes log a name twice, the untyped object appears in no case, and a replacement
// without a matching value draws nothing.
TEST_F(ReplacementRendering, TagValuesPickTheSubShaderAndLeaveUnmatchedObjectsOut) {
    Material& opaque = MakeTypedMaterial("Opaque");
    Material& transparent = MakeTypedMaterial("Transparent");
    Material& untyped = MakeTypedMaterial("");
    AddNode("opaque", 10.0f, {&opaque});
    AddNode("transparent", 5.0f, {&transparent});
    AddNode("untyped", 3.0f, {&untyped});
    struct Case {
        // Refers to an array it does not own. That array lives as long as the cases below because
        // they are brace-initialised in place; a Case returned from a function would be left with
        // a dangling list.
        std::initializer_list<SubShaderForm> replacement;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Sub-shader order first, so the farther opaque object comes before the transparent one.
        {{{"Opaque", 1}, {"Transparent", 2}}, {"opaque", "transparent", "transparent"}},
        {{{"Transparent", 2}, {"Opaque", 1}}, {"transparent", "transparent", "opaque"}},
        {{{"Opaque", 1}}, {"opaque"}},
        {{{"TransparentCutout", 1}}, {}},
    };
    for (const Case& c : cases) {
        // The log would otherwise add up over the cases.
        s_ReplacementDraws.clear();
        RenderSceneWithReplacement(Nodes(), MakeShader(c.replacement), "RenderType");
        EXPECT_EQ(s_ReplacementDraws, c.expected) << c.expected.size();
    }
}

// An empty tag name switches matching off, so sub-shader 0 with its single pass serves both types.
// Had the transparent material picked its own sub-shader, its three passes would show as extra
// entries. The depths 2, 10 and 30 give the order.
TEST_F(ReplacementRendering, WithoutATagEveryMaterialDrawsWithSubShaderZeroNearestFirst) {
    Material& transparent = MakeTypedMaterial("Transparent");
    Material& untyped = MakeTypedMaterial("");
    AddNode("far", 30.0f, {&transparent});
    AddNode("near", 2.0f, {&untyped});
    // Two materials at one distance, both drawn.
    AddNode("middle", 10.0f, {&untyped, &transparent});
    RenderSceneWithReplacement(Nodes(), MakeShader({{"Opaque", 1}, {"Transparent", 3}}), "");
    EXPECT_EQ(s_ReplacementDraws, (std::vector<std::string>{"near", "middle", "middle", "far"}));
}

// The expected order runs through the depths 50, 40, 3 and 2, the exact reverse of nearest first,
// so distance cannot produce it by accident.
TEST_F(ReplacementRendering, SortingLayerAndOrderComeBeforeDistance) {
    Material& opaque = MakeTypedMaterial("Opaque");
    // The sorting keys are set on the renderer after its transform was copied into the node, so
    // sorting has to read them through the renderer pointer.
    VisibleNode& back = AddNode("layer 1", 2.0f, {&opaque});
    VisibleNode& front = AddNode("layer 0 order 1", 3.0f, {&opaque});
    AddNode("layer 0", 40.0f, {&opaque});
    // Order in the high half of the word, the layer in the low half.
    back.renderer->SetSortingKey(1);
    front.renderer->SetSortingKey(1u << 16);
    // A negative layer goes first: the layer compares as a signed 16-bit value.
    AddNode("layer -1", 50.0f, {&opaque}).renderer->SetSortingKey(0xFFFF);
    RenderSceneWithReplacement(Nodes(), MakeShader({{"Opaque", 1}}), "RenderType");
    EXPECT_EQ(s_ReplacementDraws, (std::vector<std::string>{"layer -1", "layer 0", "layer 0 order 1", "layer 1"}));
}

// All nodes share depth 10, so the order can come only from sortDistance, with larger values
// first: 3, 2, 1.
TEST_F(ReplacementRendering, ListsDrawByTheirObjectsSortDistanceAndSkipClearedObjects) {
    Material& opaque = MakeTypedMaterial("Opaque");
    RenderObjectList list;
    const std::pair<const char*, float> objects[] = {{"a", 1.0f}, {"b", 3.0f}, {"cleared", 9.0f}, {"c", 2.0f}};
    for (const auto& [name, sortDistance] : objects) {
        RenderObject& object = list.emplace_back();
        object.node = &AddNode(name, 10.0f, {&opaque});
        // This object has the largest sort distance and a renderer with a valid material, so it
        // would be drawn first if the null material did not exclude it.
        object.material = std::string(name) == "cleared" ? nullptr : &opaque;
        object.sortDistance = sortDistance;
    }
    RenderListWithReplacement(list, MakeShader({{"Opaque", 1}}), "RenderType");
    EXPECT_EQ(s_ReplacementDraws, (std::vector<std::string>{"b", "c", "a"}));
}

// The list drawn by its loop again into the depth textures the light pre-pass made.
TEST_F(ReplacementRendering, ListsDrawAgainIntoTheDepthTexturesTheCameraAskedFor) {
    DepthTextureTestShaders shaders;
    GfxDeviceCapsValues& caps = GetGfxDeviceCaps();
    // The capabilities are global, so a full copy is kept to undo the changes made by the cases.
    const GfxDeviceCapsValues saved = caps;
    Material& opaque = MakeTypedMaterial("Opaque");
    RenderObjectList list;
    RenderObject& object = list.emplace_back();
    object.node = &AddNode("object", 10.0f, {&opaque});
    object.material = &opaque;
    RenderTexture& depth = MakeRenderTexture(8, 8);
    RenderTexture& depthNormals = MakeRenderTexture(8, 8);
    struct Case {
        bool opaqueList;
        // Works as a bit set: 1 and 2 each ask for one texture and give one draw, and 3 asks for
        // both and gives two.
        uint32_t mode;
        bool hasDepthTextures;
        bool withDepthTexture;
        size_t draws;
    };
    const Case cases[] = {
        {false, 3, true, true, 2},
        // The depth texture takes only what the pre-pass did not draw into its depth itself.
        {true, 3, true, true, 1},
        {false, 1, true, true, 1},
        {false, 2, true, true, 1},
        {false, 3, false, true, 1},
        {false, 0, true, true, 0},
        // Without a depth texture from the pre-pass nothing is drawn, the normals neither.
        {false, 3, true, false, 0},
    };
    for (const Case& c : cases) {
        caps.hasDepthTextures = c.hasDepthTextures;
        m_Camera->SetDepthTextureMode(c.mode);
        s_ReplacementDraws.clear();
        // The last two flags follow opaqueList. For an opaque list in mode 3 the depth draw falls
        // away and the normals draw remains, so one draw is expected instead of two.
        UpdateDepthTexturesFromList(*m_Camera, c.withDepthTexture ? &depth : nullptr, &depthNormals, list, false,
                                    c.opaqueList, c.opaqueList);
        EXPECT_EQ(s_ReplacementDraws.size(), c.draws) << c.opaqueList << " mode " << c.mode << " "
                                                      << c.hasDepthTextures << " " << c.withDepthTexture;
    }
    s_ReplacementDraws.clear();
    // Capabilities and mode are still those of the last case, and a depth texture is passed, which
    // together gave two draws in the first case. The empty list is thus the one reason for no
    // draws.
    UpdateDepthTexturesFromList(*m_Camera, &depth, &depthNormals, RenderObjectList(), false, false, false);
    EXPECT_TRUE(s_ReplacementDraws.empty()) << "an empty list";
    // Unbinds the target before teardown destroys the textures made here.
    RenderTexture::SetActive(nullptr);
    static_cast<GfxDeviceCapsValues&>(caps) = saved;
}

} // namespace
} // namespace Orvex
