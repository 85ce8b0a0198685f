/*
 * Checks the state that the Metal device keeps between draws: material, lights, texture stages,
 * transforms, shader values, combiners and cached state objects. The tests call a setter and read
 * the result through the device's getters, without drawing. The longest one follows shader values
 * from packed parameter data into the constant buffer's blocks, then overrides one of them for a
 * single draw. Several setters affect other state, for example setting the view resets the world
 * matrix, so the order of calls matters.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalProgramTexts.h"
#include "Runtime/GfxDevice/TextureBinding.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

using GfxDeviceMetalStateTest = MetalDeviceFixture;

TEST_F(GfxDeviceMetalStateTest, MaterialScalesShininessAndKeepsOnlyTheDiffuseAlpha) {
    struct Case {
        float shininess, stored;
    };
    // Shininess is clamped to 0..1 and multiplied by 128: 2.5 becomes 1 and gives 128, -1 gives 0,
    // and 0.5 gives 64.
    const Case cases[] = {{2.5f, 128.0f}, {-1.0f, 0.0f}, {0.5f, 64.0f}};
    const float ambient[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float diffuse[4] = {0.5f, 0.6f, 0.7f, 0.25f};
    for (const Case& c : cases) {
        m_Device->SetMaterial(ambient, diffuse, ambient, ambient, c.shininess);
        EXPECT_EQ(m_Device->GetShininess(), c.stored) << c.shininess;
    }
    const BuiltinParamValues& values = m_Device->GetBuiltinParamValues();
    EXPECT_EQ(values.GetVector(112).w, 0.25f);
    // The colours passed for these vectors have alpha 0.4, so a w of 1 shows that it was replaced;
    // vector 112 alone keeps the alpha it was given.
    for (int32_t index : {110, 111, 113})
        EXPECT_EQ(values.GetVector(index).w, 1.0f) << index;
    EXPECT_EQ(values.GetVector(111).x, 0.1f);
}

TEST_F(GfxDeviceMetalStateTest, DisablingLightsClearsOnlyThoseFromTheCount) {
    BuiltinParamValues& values = m_Device->GetBuiltinParamValues();
    for (int32_t light = 0; light < 8; ++light)
        values.GetVector(light) = {1.0f, 1.0f, 1.0f, 1.0f};
    // The argument is the number of lights that stay on: lights 0 to 2 keep their values, while 3
    // to 7 are zeroed.
    m_Device->DisableLights(3);
    EXPECT_EQ(m_Device->GetLightCount(), 3);
    for (int32_t light = 0; light < 8; ++light) {
        EXPECT_EQ(values.GetVector(light).x, light < 3 ? 1.0f : 0.0f) << light;
        if (light >= 3) {
            // A disabled light also gets a fixed default position vector of (0, 0, 1, 0), not
            // zeros.
            EXPECT_EQ(values.GetVector(BuiltinParamValues::kLightPositionFirst + light),
                      (ShaderVector4{0.0f, 0.0f, 1.0f, 0.0f}));
        }
    }
}

TEST_F(GfxDeviceMetalStateTest, TextureTransformsMarkProjectionAndTexGen) {
    Matrix4x4f matrix;
    matrix.SetIdentity();
    // Element 15 is the bottom right corner of the matrix. A value other than 1 there makes the
    // transform projective, and it also shows whether the given matrix was stored.
    matrix.m_Data[15] = 0.5f;
    struct Case {
        int32_t unit, dimension, texGen;
        bool identity, projected, fromPosition, fromNormal;
    };
    // Unit 0 is projected by its matrix. Unit 1 gets the same matrix but with dimension 4 and
    // generated coordinates, and is not marked projected. Unit 2 passes the identity flag, so the
    // matrix argument is ignored and element 15 reads 1.
    const Case cases[] = {
        {0, 2, 0, false, true, false, false},
        {1, 4, 3, false, false, true, false},
        {2, 2, 4, true, false, false, true},
    };
    for (const Case& c : cases) {
        m_Device->SetTextureTransform(c.unit, c.dimension, c.texGen, c.identity, matrix);
        const MetalTextureStage& stage = m_Device->GetTextureStage(c.unit);
        EXPECT_EQ(stage.projected != 0, c.projected) << c.unit;
        EXPECT_EQ(stage.texGenFromPosition != 0, c.fromPosition) << c.unit;
        EXPECT_EQ(stage.texGenFromNormal != 0, c.fromNormal) << c.unit;
        EXPECT_EQ(stage.matrix.m_Data[15], c.identity ? 1.0f : 0.5f) << c.unit;
    }
    // These ask about the stages together, so one matching stage is enough: units 1 and 2 generate
    // coordinates, and unit 0 is projected.
    EXPECT_TRUE(m_Device->AnyTexGenEnabled());
    EXPECT_TRUE(m_Device->AnyTextureProjected());
}

TEST_F(GfxDeviceMetalStateTest, TransformsKeepWorldViewAndMetalsProjection) {
    Matrix4x4f view;
    view.SetIdentity();
    view.Get(0, 3) = 5.0f;
    Matrix4x4f world;
    world.SetIdentity();
    world.Get(1, 3) = 2.0f;
    m_Device->SetWorldMatrix(world);
    m_Device->SetViewMatrix(view);
    // Setting the view resets the world matrix to identity, so a caller has to set the world after
    // the view, as the next line does.
    EXPECT_TRUE(m_Device->GetWorldMatrix().IsIdentity(1e-6f));
    m_Device->SetWorldMatrix(world);
    Matrix4x4f worldView;
    m_Device->GetWorldViewMatrix(worldView);
    // The view moves x by 5 and the world moves y by 2, so both translations appear in the
    // product.
    EXPECT_EQ(worldView.Get(0, 3), 5.0f);
    EXPECT_EQ(worldView.Get(1, 3), 2.0f);

    Matrix4x4f projection;
    projection.SetOrtho(-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 2.0f);
    m_Device->SetProjectionMatrix(projection);
    // The caller's projection is kept apart from the one converted for the device; the flip below
    // is checked on the device's matrix.
    EXPECT_EQ(m_Device->GetProjectionMatrix().Get(1, 1), projection.Get(1, 1));
    const float upright = m_Device->GetDeviceProjectionMatrix().Get(1, 1);
    m_Device->Clear(GfxDevice::kClearColor, ColorRGBAf(), 1.0f, 0);
    m_Device->SetInvertProjection(true);
    EXPECT_EQ(m_Device->GetDeviceProjectionMatrix().Get(1, 1), -upright);
    // A flipped projection also changes the front-facing winding, so the raster state has to be
    // sent again.
    EXPECT_TRUE(m_Device->IsRasterDirty());
    EXPECT_TRUE(m_Device->IsDepthStencilDirty());

    m_Device->SetScissorRect(1, 2, 3, 4);
    // Disabling the scissor keeps the rectangle, so it can still be read afterwards.
    m_Device->DisableScissor();
    int32_t scissor[4];
    m_Device->GetScissorRect(scissor);
    EXPECT_EQ(std::vector<int32_t>(scissor, scissor + 4), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(GfxDeviceMetalStateTest, ShaderProgramsWriteTheirValuesIntoTheConstantBlockAndSetTheirTextures) {
    std::unique_ptr<GpuProgramMetal> vertex = GpuProgramMetal::CreateFromSource(1, kMetalVertexProgram, "xlatMtlMain");
    std::unique_ptr<GpuProgramMetal> fragment =
        GpuProgramMetal::CreateFromSource(2, kMetalFragmentProgram, "xlatMtlMain");
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(fragment, nullptr);
    GpuProgramParameters vertexParameters;
    // The vector lies at byte 16 of a 32-byte constant buffer. AddConstantBuffer returns the index
    // that the parameter refers to.
    vertexParameters.AddVectorParam(16, 0, 4, "_Tint", vertexParameters.AddConstantBuffer("Globals", 32), nullptr);
    vertexParameters.PrepareValues();
    GpuProgramParameters fragmentParameters;
    fragmentParameters.AddVectorParam(0, 0, 4, "_Color", fragmentParameters.AddConstantBuffer("Globals", 16), nullptr);
    fragmentParameters.AddTextureParam(3, 1, "_MainTex", 2, nullptr);

    const std::vector<uint8_t> pixels(4 * 4 * 4, 0);
    // The binding below names the texture by its ID, 800, so the texture is uploaded before the
    // programs are set.
    m_Device->UploadTexture2D(800, 2, pixels.data(), 64, 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    const float tint[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    // The fragment values are packed in one byte stream: first the 16-byte colour vector, then the
    // texture binding.
    std::vector<uint8_t> fragmentValues(16 + sizeof(GfxTextureBinding));
    const float color[4] = {0.5f, 0.25f, 0.125f, 1.0f};
    std::memcpy(fragmentValues.data(), color, sizeof(color));
    GfxTextureBinding binding;
    binding.textureID = 800;
    binding.flags = 2 | 0x100;
    binding.matrix.SetIdentity();
    std::memcpy(static_cast<void*>(fragmentValues.data() + 16), &binding, sizeof(binding));

    RenderSurfaceMetal& target = MakeColorSurface(4, 4);
    RenderSurfaceMetal& depth = MakeDepthSurface(4, 4);
    m_Device->SetRenderTargets(target.ToHandle(), depth.ToHandle());
    // The three arrays are indexed alike by shader stage, 1 for vertex and 2 for fragment, and a
    // null entry means that the stage has no program.
    GpuProgram* programs[6] = {nullptr, vertex.get(), fragment.get(), nullptr, nullptr, nullptr};
    const GpuProgramParameters* parameters[6] = {nullptr, &vertexParameters, &fragmentParameters, nullptr, nullptr,
                                                 nullptr};
    const uint8_t* values[6] = {nullptr, reinterpret_cast<const uint8_t*>(tint), fragmentValues.data(), nullptr,
                                nullptr, nullptr};
    m_Device->SetShadersThreadable(nullptr, programs, parameters, values);

    EXPECT_TRUE(m_Device->IsShaderActive(1));
    EXPECT_FALSE(m_Device->IsShaderActive(3));
    EXPECT_FALSE(m_Device->AnyTexGenEnabled());
    MetalConstantBuffer& ring = m_Device->GetConstantBuffer();
    EXPECT_EQ(ring.GetBlockSize(), 64u);
    // The vertex buffer's 32 bytes come first and the fragment buffer's block starts right after
    // them. Its 16 bytes end at 48, inside the block size of 64.
    EXPECT_EQ(ring.GetBlock(2) - ring.GetBlock(1), 32);
    // The tint is found at its parameter's offset of 16 in the vertex block, while the colour sits
    // at offset 0 of the fragment block.
    EXPECT_EQ(std::memcmp(ring.GetBlock(1) + 16, tint, sizeof(tint)), 0);
    EXPECT_EQ(std::memcmp(ring.GetBlock(2), color, sizeof(color)), 0);
    // The pass opened to set the programs; the texture went to the fragment stage's unit 3.
    ASSERT_EQ(RenderEncoders().size(), 1u);
    EXPECT_EQ(m_Device->GetBoundTexture(2, 3), 800);

    // A renderer's own value of the tint lands in the block for this draw only.
    int32_t tintID = 0;
    // The override is matched to the parameter by name ID, so it has to use the same name as the
    // vertex parameter above.
    FastPropertyName::Init(tintID, "_Tint");
    GfxPropertyEntry entry;
    entry.nameID = tintID;
    entry.kind = 1;
    entry.componentCount = 4;
    const float perDraw[4] = {5.0f, 6.0f, 7.0f, 8.0f};
    m_Device->SetMaterialProperties(&entry, 1, perDraw, 4);
    // Writes the waiting entries into the constant block and then empties the list, so they do not
    // carry over to a later draw.
    m_Device->BeforeDrawCall(false);
    EXPECT_EQ(std::memcmp(ring.GetBlock(1) + 16, perDraw, sizeof(perDraw)), 0);
    EXPECT_TRUE(m_Device->GetPropertyEntries().empty());
}

// Fixed-function stages set from the main thread take their constant colours as the render
// thread's path is given them, and set as many stages as the pass has.
TEST_F(GfxDeviceMetalStateTest, MainThreadCombinersTakeTheirStageColoursAndSetTheStages) {
    ShaderLang::TextureBinding stages[2];
    const float literal[2][4] = {{0.25f, 0.5f, 0.75f, 1.0f}, {1.0f, 0.0f, 0.0f, 0.5f}};
    for (int stage = 0; stage < 2; ++stage) {
        for (int c = 0; c < 4; ++c)
            stages[stage].constantColor.components[c].value = literal[stage][c];
        // Each stage gets its own value, so stages that were swapped or copied twice would show.
        stages[stage].colorCombiner = 0x1234u + stage;
    }
    TextureCombiners* combiners = m_Device->CreateTextureCombiners(2, stages, nullptr, false, false);
    ASSERT_NE(combiners, nullptr);
    // The device is registered as the real one just for this call. Clearing it afterwards leaves
    // no global pointer to a device that the fixture will destroy.
    SetRealGfxDevice(m_Device.get());
    m_Device->SetTextureCombiners(combiners, nullptr);
    SetRealGfxDevice(nullptr);
    // Deleting sets the caller's pointer to null. The stages are checked after this, so the device
    // must hold its own copy of the combiner values.
    m_Device->DeleteTextureCombiners(combiners);
    EXPECT_EQ(combiners, nullptr);
    ASSERT_EQ(m_Device->GetTextureStageCount(), 2);
    for (int stage = 0; stage < 2; ++stage) {
        const MetalTextureStage& set = m_Device->GetTextureStage(stage);
        EXPECT_EQ(std::memcmp(set.color, literal[stage], sizeof(set.color)), 0) << stage;
        EXPECT_EQ(set.colorCombiner, 0x1234u + stage);
    }
}

TEST_F(GfxDeviceMetalStateTest, StatesAreKeptUntilTheDeviceForgetsThem) {
    const DepthState* depth = m_Device->CreateDepthState(DepthState());
    // An equal description returns the same object, so states can be compared by pointer.
    EXPECT_EQ(m_Device->CreateDepthState(DepthState()), depth);
    m_Device->SetDepthState(depth);
    m_Device->SetStencilState(m_Device->CreateStencilState(StencilState()), 3);
    EXPECT_EQ(m_Device->GetStencilReference(), 3);
    m_Device->InvalidateState();
    // -1 marks the reference as unknown, so a later SetStencilState cannot be mistaken for a
    // repeat of the old value.
    EXPECT_EQ(m_Device->GetStencilReference(), -1);
    EXPECT_TRUE(m_Device->IsDepthStencilDirty());

    m_Device->SetBlendState(m_Device->CreateBlendState(BlendState()), 0.25f);
    // The second argument of SetBlendState, 0.25, is copied into all four components of vector
    // 115.
    EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVector(115), (ShaderVector4{0.25f, 0.25f, 0.25f, 0.25f}));
    RenderSurfaceMetal& surface = MakeColorSurface(4, 4);
    RenderSurfaceHandle handle = surface.ToHandle();
    m_Device->DiscardContents(handle);
    // The discard is noted as a load action on the surface itself.
    EXPECT_EQ(surface.loadAction, RenderSurfaceMetal::kLoadDiscard);
}

} // namespace
} // namespace Orvex
