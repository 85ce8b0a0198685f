// The texture element and the GUI's textured quads over the recording device, a built-in shader of
// the tests' own and textures the device pads; and the stored forms of the texture and text elements.
#include "Runtime/IMGUI/GUITexture.h"

#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/Tests/RecordingDynamicVBO.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/Text/Font.h"
#include "Runtime/IMGUI/GUITextureMesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Tests/RecordingIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// A 2D texture whose data size and device size are set apart, never uploaded.
class PaddedTestTexture : public Texture {
public:
    // The override below, the class registration and MakePadded all use this one ID, so
    // Object::Produce can make the texture by ID and the static_cast of its result holds.
    static constexpr int32_t kClassID = 235;
    using Texture::Texture;
    int32_t GetClassID() const override { return kClassID; }
    int32_t GetDimension() const override { return m_Dimension; }
    int32_t GetDataWidth() const override { return m_Width; }
    int32_t GetDataHeight() const override { return m_Height; }
    int32_t GetDeviceWidth() const override { return m_DeviceWidth; }
    int32_t GetDeviceHeight() const override { return m_DeviceHeight; }
    bool HasMipMaps() const override { return m_MipMaps; }
    // Upload and unload do nothing, since the cases depend on the reported sizes, dimension and
    // mip flag and not on pixels.
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice() override {}

    // The fields are public so that a case can change a size or the dimension directly, without
    // telling the elements that show the texture.
    int32_t m_Dimension = kDimension2D;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_DeviceWidth = 0;
    int32_t m_DeviceHeight = 0;
    bool m_MipMaps = false;
};

// Ties the class to its own ID and to its base's ID. It stands outside the unnamed namespace, and
// RegisterGUITextureTestClasses registers it before the classes are initialized.
ORVEX_IMPLEMENT_CLASS(PaddedTestTexture, PaddedTestTexture::kClassID, Texture::kClassID)

namespace {

// The single Pass matters: the cases expect one draw per quad or grid. There is no Properties
// block either, so the shader text itself declares no main texture.
constexpr const char* kShaderText = "Shader \"Hidden/Internal-GUITexture\" { SubShader { Pass { ZTest Always } } }";

// Answers the tests' shader for the built-in GUI texture shader and records each name asked for.
class TestBuiltinShaders : public BuiltinShaderServices {
public:
    // The name is recorded before it is compared, so a request answered with null is counted too.
    // The comparison is by content, through std::string, and not by pointer.
    Shader* LoadBuiltinShader(const char* name) override {
        m_Asked.emplace_back(name);
        return std::string(name) == "Internal-GUITexture.shader" ? m_Shader : nullptr;
    }
    Shader* m_Shader = nullptr;
    std::vector<std::string> m_Asked;
};

// Mirrors the bytes of one recorded vertex: position, packed colour, then texture coordinates. The
// field order has to follow the order in which the drawn code writes them, because Vertices copies
// raw bytes over it.
struct Vertex {
    float x, y, z;
    std::array<uint8_t, 4> color;
    float u, v;
};
// 12 bytes of position, 4 of colour and 8 of coordinates make 24 with no padding. With any
// padding, the memcpy in Vertices would shift every field after the first vertex.
static_assert(sizeof(Vertex) == 24);

// Once a program, whichever of its cases registered the camera tests' classes first.
void RegisterGUITextureTestClasses() {
    // The initializer of a function-local static runs once, so later fixtures pass through without
    // registering a class twice. InitializeAllClasses comes last, when every class the cases
    // produce has been registered.
    static const bool registered = [] {
        RegisterGUIElementClassCallbacks();
        RegisterGUITextureClassCallbacks();
        RegisterGUITextClassCallbacks();
        RegisterPaddedTestTextureClassCallbacks();
        RegisterCameraTestClasses();
        Object::InitializeAllClasses();
        return true;
    }();
    (void)registered;
}

// Runs each case on a fresh recording device with the shader language up and the tests' shader
// standing in as the built-in one. What SetUp installs globally, TearDown has to take out again,
// or the next case would inherit it.
class GUITextureTest : public CameraTest {
protected:
    void SetUp() override {
        RegisterGUITextureTestClasses();
        CameraTest::SetUp();
        // The global device is cleared before m_Device is assigned, because the assignment
        // destroys whatever device it held, and the global pointer must not outlast that object.
        SetGfxDevice(nullptr);
        m_Device = std::make_unique<RecordingGfxDevice>();
        m_Device->HandOutTextureCombiners();
        SetGfxDevice(m_Device.get());
        // The services go in first, then the language, then the parser's services; TearDown undoes
        // the three in the reverse order. The shader can only be made from its text after all of
        // them.
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        ShaderLang::ShaderLanguageServices::Install(true);
        m_Shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_Shader->SetScript(kShaderText));
        m_Builtins.m_Shader = m_Shader;
        // The registry receives the address of a fixture member, so TearDown must install null
        // before the fixture goes away.
        InstallModuleInterface<BuiltinShaderServices>(&m_Builtins);
    }

    void TearDown() override {
        // GetBuiltinMaterial makes the material on first need, so this may create one merely to
        // destroy it. That is why it runs while the shader service is still installed and the
        // shader alive. CleanupClass follows, so that the class does not keep a destroyed
        // material.
        if (Material* material = GUITexture::GetBuiltinMaterial())
            DestroySingleObject(material);
        GUITexture::CleanupClass();
        InstallModuleInterface<BuiltinShaderServices>(nullptr);
        CameraTest::TearDown();
        // The shader was never handed to Own, so it is destroyed by hand, after the built-in
        // material that was made from it.
        DestroySingleObject(m_Shader);
        // The limit is global and the mip map cases leave it at 1. Without this reset, later tests
        // would see textures with a level skipped.
        Texture::SetGlobalMipLimit(0);
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
    }

    // Makes a texture whose data fills only part of its device surface, for example 100 x 60
    // texels in 128 x 64. It is handed to Own, so cases do not destroy it themselves.
    PaddedTestTexture& MakePadded(int32_t width, int32_t height, int32_t deviceWidth, int32_t deviceHeight) {
        auto& texture = *static_cast<PaddedTestTexture*>(
            Object::Produce(PaddedTestTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        texture.m_Width = width;
        texture.m_Height = height;
        texture.m_DeviceWidth = deviceWidth;
        texture.m_DeviceHeight = deviceHeight;
        Own(texture);
        return texture;
    }

    // A reset element on a new active game object at the position with the scale.
    GUITexture& MakeElement(const Vector3f& position, const Vector3f& scale = Vector3f(1.0f, 1.0f, 1.0f)) {
        GameObject& gameObject = MakeObject("element", position);
        gameObject.GetTransformComponent()->SetLocalScale(scale);
        std::string error;
        auto* element =
            static_cast<GUITexture*>(gameObject.ProduceAndAttachComponent(GUITexture::kClassID, error));
        EXPECT_NE(element, nullptr) << error;
        element->Reset();
        return *element;
    }

    // Counts only this one name, so requests for other built-in shaders do not disturb the totals
    // the cases compare.
    int32_t AskedForGUITextureShader() const {
        return static_cast<int32_t>(
            std::count(m_Builtins.m_Asked.begin(), m_Builtins.m_Asked.end(), "Internal-GUITexture.shader"));
    }

    RecordingDynamicVBO& VBO() { return m_Device->GetRecordingDynamicVBO(); }

    // Copies the recorded bytes into typed vertices. The division drops a partial vertex at the
    // end, and memcpy avoids reading a byte buffer through a Vertex pointer. The result is a copy,
    // so a later draw does not change it.
    std::vector<Vertex> Vertices() {
        std::vector<Vertex> vertices(VBO().m_Vertices.size() / sizeof(Vertex));
        std::memcpy(vertices.data(), VBO().m_Vertices.data(), vertices.size() * sizeof(Vertex));
        return vertices;
    }

    Shader* m_Shader = nullptr;
    TestBuiltinShaders m_Builtins;
};

// Reads the scale and offset stored beside the main texture. Four times -1 means that the sheet,
// the property or its vector is absent; no case expects -1 as a real scale, so the two cannot be
// confused.
std::array<float, 4> MainTexVector(const ShaderLang::PropertySheet* sheet) {
    const ShaderLang::PropertySheet::TextureProperty* property =
        sheet != nullptr ? sheet->FindTextureProperty(GetMainTexPropertyID()) : nullptr;
    if (property == nullptr || property->scaleOffset == nullptr)
        return {-1.0f, -1.0f, -1.0f, -1.0f};
    const float* v = property->scaleOffset;
    return {v[0], v[1], v[2], v[3]};
}

// The environment's UV scale, which the texture matrix of a fixed-function pass applies.
std::pair<float, float> MainTexUVScale(const ShaderLang::PropertySheet* sheet) {
    // There is no null check here, unlike in MainTexVector: call it only on a sheet that already
    // holds a main texture.
    const TexEnv* environment = sheet->FindTexEnv(GetMainTexPropertyID());
    return {environment->GetUVScaleX(), environment->GetUVScaleY()};
}

// --- Padded textures -----------------------------------------------------------------------------

TEST_F(GUITextureTest, MainTexScaleMapsTheWholeQuadOntoTheDataOfAPaddedTexture) {
    struct Case {
        const char* what;
        int32_t width, height, deviceWidth, deviceHeight;
        bool mipMaps;
        int32_t mipLimit, dimension, lightmapFormat;
        float uvX, uvY;
        std::array<float, 4> element;
        std::array<float, 4> drawn;
    };
    const Case cases[] = {
        {"padded", 100, 60, 128, 64, false, 0, 2, 0, 1, 1, {100.0f / 128, 60.0f / 64, 0, 0}, {0.78125f, 0.9375f, 0, 0}},
        {"padded, own UV scale", 100, 60, 128, 64, false, 0, 2, 0, 0.5f, 2, {0.390625f, 1.875f, 0, 0},
         {0.390625f, 1.875f, 0, 0}},
        {"power of two", 256, 256, 512, 512, false, 0, 2, 0, 0.5f, 2, {1, 1, 0, 0}, {0.5f, 2, 0, 0}},
        {"device at its own size", 100, 60, 100, 60, false, 0, 2, 0, 1, 1, {1, 1, 0, 0}, {1, 1, 0, 0}},
        {"lightmap format 6", 100, 60, 128, 64, false, 0, 2, 6, 1, 1, {1, 1, 0, 0}, {1, 1, 0, 0}},
        {"not 2D", 100, 60, 128, 64, false, 0, 4, 0, 1, 1, {1, 1, 0, 0}, {1, 1, 0, 0}},
        // 101 >> 1 = 50 of 64, 61 >> 1 = 30 of 32.
        {"mip maps skip a level", 101, 61, 128, 64, true, 1, 2, 0, 1, 1, {0.78125f, 0.9375f, 0, 0},
         {0.78125f, 0.9375f, 0, 0}},
        {"no mip maps, no skip", 101, 61, 128, 64, false, 1, 2, 0, 1, 1, {0.7890625f, 0.953125f, 0, 0},
         {0.7890625f, 0.953125f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for each case, and before the texture is given to the element, because SetTexture
        // already builds the sheet that is read right after it.
        Texture::SetGlobalMipLimit(c.mipLimit);
        PaddedTestTexture& texture = MakePadded(c.width, c.height, c.deviceWidth, c.deviceHeight);
        texture.m_MipMaps = c.mipMaps;
        texture.m_Dimension = c.dimension;
        texture.SetUsageMode(c.lightmapFormat);
        texture.SetUVScale(c.uvX, c.uvY);

        GUITexture& element = MakeElement(Vector3f(0.5f, 0.5f, 0.0f));
        element.SetTexture(&texture);
        EXPECT_EQ(MainTexVector(element.GetPropertySheet()), c.element);

        DrawGUITexture(Rectf{0, 0, 10, 10}, &texture, ColorRGBA32(0xFFFFFFFFu), nullptr);
        const ShaderLang::PropertySheet* sheet = GUITexture::GetBuiltinMaterial()->GetPropertySheet();
        EXPECT_EQ(MainTexVector(sheet), c.drawn);
        // When the drawn scale differs from the texture's own, the fixed-function environment has
        // to carry the same numbers, or such a pass would sample the padding. Comparing x alone is
        // enough: four of the eight cases differ, and each of them does so in x.
        if (c.drawn[0] != c.uvX) {
            EXPECT_EQ(MainTexUVScale(sheet), std::make_pair(c.drawn[0], c.drawn[1])) << "sampled so too";
        }
    }
}

// The sheet is cached between renders, and the texture does not announce a new size, so rendering
// itself must notice the change and rebuild.
TEST_F(GUITextureTest, RenderRebuildsTheSheetWhenTheTexturesSizeChanged) {
    PaddedTestTexture& texture = MakePadded(100, 60, 128, 64);
    GUITexture& element = MakeElement(Vector3f(0.5f, 0.5f, 0.0f));
    element.SetTexture(&texture);
    const ShaderLang::PropertySheet* before = element.GetPropertySheet();
    element.RenderGUIElement(Rectf{0, 0, 320, 480});
    EXPECT_EQ(element.GetPropertySheet(), before) << "same size, same sheet";

    // Now 64 / 128 = 0.5. The width is a power of two but the height of 60 is not, so both axes
    // are still scaled and y stays 60 / 64 = 0.9375.
    texture.m_Width = 64;
    element.RenderGUIElement(Rectf{0, 0, 320, 480});
    EXPECT_EQ(MainTexVector(element.GetPropertySheet()), (std::array<float, 4>{0.5f, 0.9375f, 0, 0}))
        << "rebuilt for the new width";
    // With both sizes powers of two the scale goes to 1, 1, although the device is still 128 x 64.
    texture.m_Height = 32;
    element.RenderGUIElement(Rectf{0, 0, 320, 480});
    EXPECT_EQ(MainTexVector(element.GetPropertySheet()), (std::array<float, 4>{1, 1, 0, 0}))
        << "64 x 32 is a power of two both ways";
}

// --- Placement and the mesh --------------------------------------------------------------------

TEST_F(GUITextureTest, ScreenRectIsTheTransformsShareOfTheCameraPlusTheInset) {
    struct Case {
        Vector3f position, scale;
        Rectf inset, camera, expected;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0}, {1, 1, 1}, {}, {0, 0, 320, 480}, {0, 0, 320, 480}},
        {{0.5f, 0.5f, 0}, {1, 1, 1}, {10, 20, -30, -40}, {0, 0, 320, 480}, {10, 20, 290, 440}},
        // The camera rectangle's origin is not added.
        {{0.5f, 0.5f, 0}, {1, 1, 1}, {}, {100, 50, 320, 480}, {0, 0, 320, 480}},
        {{0.25f, 0.75f, 0}, {0.5f, 0.25f, 1}, {}, {0, 0, 200, 100}, {0, 62.5f, 100, 25}},
        {{0.5f, 0.5f, 3}, {0, 0, 1}, {-32, -16, 64, 32}, {0, 0, 200, 100}, {68, 34, 64, 32}},
    };
    for (const Case& c : cases) {
        GUITexture& element = MakeElement(c.position, c.scale);
        element.SetPixelInset(c.inset);
        EXPECT_EQ(element.GetScreenRect(c.camera), c.expected) << c.expected.x << " " << c.expected.y;
    }
}

// The expected values are those of floor(value + 0.5): -0.5 gives 0 and -1.5 gives -1, where
// std::round would give -1 and -2. Halves thus move the same way on both sides of zero, and a quad
// crossing the origin keeps its size.
TEST(GUITexturePixels, RoundingGoesHalfUpAndBelowZeroTowardsMinusInfinity) {
    const std::pair<float, float> cases[] = {{-0.5f, 0}, {-0.6f, -1}, {0.49f, 0}, {0.5f, 1},
                                             {2.5f, 3},  {-1.5f, -1}, {-1.6f, -2}, {-3.0f, -3}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(RoundToPixel(value), expected) << value;
}

TEST_F(GUITextureTest, ElementDrawsANineSliceGridOfSnappedPixelsInItsPackedColour) {
    PaddedTestTexture& texture = MakePadded(16, 8, 16, 8);
    // On 100 x 50: x from -0.6 to 99.4, y from -0.5 to 49.5.
    GUITexture& element = MakeElement(Vector3f(0.5f, 0.5f, 0.0f));
    // The inset's size is 0, so the quad keeps its 100 x 50 and is only shifted. Snapping turns
    // -0.6 and 99.4 into -1 and 99, and -0.5 and 49.5 into 0 and 50.
    element.SetPixelInset(Rectf{-0.6f, -0.5f, 0.0f, 0.0f});
    element.SetBorders(2, 4, 1, 3);
    element.SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    element.SetTexture(&texture);
    element.RenderGUIElement(Rectf{0, 0, 100, 50});

    // Four columns by four rows make 16 shared vertices; nine cells of two triangles make 9 * 6 =
    // 54 indices.
    ASSERT_EQ(VBO().m_ReleasedVertices, 16u);
    ASSERT_EQ(VBO().m_ReleasedIndices, 54u);
    EXPECT_EQ(VBO().m_Draws, 1) << "one pass";
    const std::vector<Vertex> vertices = Vertices();
    // The borders are left 2, right 4, top 1, bottom 3. They are added to the snapped edges in
    // pixels, -1 + 2 = 1 and 99 - 4 = 95, and divided by the 16 x 8 texels for the coordinates.
    // Here y runs upwards, so the first row is the bottom edge and takes the bottom border.
    const float xs[4] = {-1, 1, 95, 99};
    const float us[4] = {0, 2.0f / 16, 1 - 4.0f / 16, 1};
    const float ys[4] = {0, 3, 49, 50};
    const float vs[4] = {0, 3.0f / 8, 1 - 1.0f / 8, 1};
    for (int n = 0; n < 16; ++n) {
        const Vertex& vertex = vertices[static_cast<size_t>(n)];
        EXPECT_EQ(vertex.x, xs[n % 4]) << n;
        EXPECT_EQ(vertex.y, ys[n / 4]) << n;
        EXPECT_EQ(vertex.z, 0.0f);
        EXPECT_EQ(vertex.u, us[n % 4]) << n;
        EXPECT_EQ(vertex.v, vs[n / 4]) << n;
        EXPECT_EQ(vertex.color, (std::array<uint8_t, 4>{128, 128, 128, 255})) << n;
    }
    // Each cell uses corner n, the one above it at n + 4, and their right-hand neighbours. The
    // first 18 indices are the three cells of the bottom row; the last six are the top right cell,
    // whose first corner is 10.
    const std::vector<uint16_t> firstRow = {0, 4, 1, 1, 4, 5, 1, 5, 2, 2, 5, 6, 2, 6, 3, 3, 6, 7};
    EXPECT_EQ(std::vector<uint16_t>(VBO().m_Indices.begin(), VBO().m_Indices.begin() + 18), firstRow);
    EXPECT_EQ(std::vector<uint16_t>(VBO().m_Indices.end() - 6, VBO().m_Indices.end()),
              (std::vector<uint16_t>{10, 14, 11, 11, 14, 15}));
}

// A channel is clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 0.25 gives
// 63.75 and so 64, 1.5 gives 255. The last case shows that alpha is not multiplied into the
// colour.
TEST_F(GUITextureTest, ColourPacksPerChannelWithClamping) {
    struct Case {
        ColorRGBAf color;
        std::array<uint8_t, 4> packed;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 1.0f}, {128, 128, 128, 255}},
        {{1.5f, -0.2f, 0.0f, 0.25f}, {255, 0, 0, 64}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, {128, 128, 128, 128}},
    };
    PaddedTestTexture& texture = MakePadded(16, 16, 16, 16);
    for (const Case& c : cases) {
        GUITexture& element = MakeElement(Vector3f(0.5f, 0.5f, 0.0f));
        element.SetTexture(&texture);
        element.SetColor(c.color);
        element.RenderGUIElement(Rectf{0, 0, 10, 10});
        // Each case compares the front vertex with its own colour, so this relies on the recorded
        // buffer holding the latest draw and not a growing list.
        EXPECT_EQ(Vertices().front().color, c.packed);
    }
}

// Two reasons to draw nothing: without a texture the element does not even build a sheet, and with
// a texture the vertex buffer may still refuse the space.
TEST_F(GUITextureTest, NothingIsDrawnWithoutTextureOrWithoutAChunk) {
    GUITexture& bare = MakeElement(Vector3f(0.5f, 0.5f, 0.0f));
    bare.RenderGUIElement(Rectf{0, 0, 10, 10});
    EXPECT_EQ(VBO().m_Draws, 0);
    EXPECT_EQ(bare.GetPropertySheet(), nullptr);

    GUITexture& element = MakeElement(Vector3f(0.5f, 0.5f, 0.0f));
    element.SetTexture(&MakePadded(16, 16, 16, 16));
    // One vertex short of the 16 a nine-slice grid needs, so the request for a chunk fails.
    VBO().m_MaxVertices = 15;
    element.RenderGUIElement(Rectf{0, 0, 10, 10});
    // The borders of 1 are needed here: without them the call would use a plain quad of four
    // vertices, which fits into 15.
    DrawGUITexture(Rectf{0, 0, 10, 10}, element.GetTexture(), 1, 1, 1, 1, ColorRGBA32(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(VBO().m_Draws, 0);
}

// Covers both shapes of the direct draw. The edges are snapped one by one: 10.4 and 40.4 become 10
// and 40, 20.5 and 60.5 become 21 and 61. The bottom row at y 61 takes the source's lower v of
// 0.5, the top row 0.5 + 0.25 = 0.75.
TEST_F(GUITextureTest, DrawGUITextureUsesAPlainQuadUnlessABorderIsSet) {
    PaddedTestTexture& texture = MakePadded(20, 10, 32, 16);
    // GUI space, y downwards: the first row lies at the rectangle's bottom edge.
    DrawGUITexture(Rectf{10.4f, 20.5f, 30.0f, 40.0f}, &texture, Rectf{0.25f, 0.5f, 0.5f, 0.25f}, 0, 0, 0, 0,
                   ColorRGBA32(0x80402010u), nullptr);
    ASSERT_EQ(VBO().m_ReleasedVertices, 4u);
    ASSERT_EQ(VBO().m_ReleasedIndices, 6u);
    EXPECT_EQ(VBO().m_Draws, 1);
    EXPECT_EQ(VBO().m_Indices, (std::vector<uint16_t>{0, 2, 1, 1, 2, 3}));
    const std::vector<Vertex> quad = Vertices();
    const float expected[4][4] = {{10, 61, 0.25f, 0.5f}, {40, 61, 0.75f, 0.5f}, {10, 21, 0.25f, 0.75f},
                                  {40, 21, 0.75f, 0.75f}};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(quad[n].x, expected[n][0]) << n;
        EXPECT_EQ(quad[n].y, expected[n][1]) << n;
        EXPECT_EQ(quad[n].u, expected[n][2]) << n;
        EXPECT_EQ(quad[n].v, expected[n][3]) << n;
        // The packed colour is stored lowest byte first, so 0x80402010 reads back as 0x10, 0x20,
        // 0x40 and an alpha of 0x80.
        EXPECT_EQ(quad[n].color, (std::array<uint8_t, 4>{0x10, 0x20, 0x40, 0x80})) << n;
    }

    // One side at a time, because a border on any single side must be enough to switch from the
    // quad to the grid.
    const std::array<int32_t, 4> borders[] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 2}};
    for (const auto& [l, r, t, b] : borders) {
        DrawGUITexture(Rectf{0, 0, 40, 40}, &texture, l, r, t, b, ColorRGBA32(0xFFFFFFFFu), nullptr);
        // The count is 16 after every pass of the loop, so the recorder keeps the figure of the
        // latest chunk and not a sum.
        EXPECT_EQ(VBO().m_ReleasedVertices, 16u) << l << r << t << b;
        EXPECT_EQ(VBO().m_ReleasedIndices, 54u);
    }
    // Rows from the bottom (y 40) up; the borders in texels of the data size, inside the source.
    DrawGUITexture(Rectf{0, 0, 40, 40}, &texture, Rectf{0, 0, 1, 1}, 2, 4, 1, 5, ColorRGBA32(0xFFFFFFFFu),
                   nullptr);
    const std::vector<Vertex> grid = Vertices();
    // Left 2, right 4, top 1, bottom 5 on a 40 x 40 rectangle. Since y runs downwards here, the
    // bottom border gives 40 - 5 = 35 and the top one 0 + 1 = 1. The coordinates divide by the
    // data size of 20 x 10, not by the device's 32 x 16.
    const float xs[4] = {0, 2, 36, 40};
    const float us[4] = {0, 2.0f / 20, 1 - 4.0f / 20, 1};
    const float ys[4] = {40, 35, 1, 0};
    const float vs[4] = {0, 5.0f / 10, 1 - 1.0f / 10, 1};
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(grid[n].x, xs[n % 4]) << n;
        EXPECT_EQ(grid[n].u, us[n % 4]) << n;
        EXPECT_EQ(grid[n].y, ys[n / 4]) << n;
        EXPECT_EQ(grid[n].v, vs[n / 4]) << n;
    }
}

TEST_F(GUITextureTest, DrawGUITextureWithoutTextureLogsAndDrawsNothing) {
    // The capture has to exist before the call, or the message would be missed.
    ConsoleCapture console;
    DrawGUITexture(Rectf{0, 0, 10, 10}, nullptr, ColorRGBA32(0xFFFFFFFFu), nullptr);
    EXPECT_NE(console.GetText().find("DrawGUITexture: texture is null"), std::string::npos) << console.GetText();
    EXPECT_EQ(VBO().m_Draws, 0);
    // No vertices were released either, so the call gave up before filling a chunk.
    EXPECT_EQ(VBO().m_ReleasedVertices, 0u);
}

// A material passed by the caller receives the texture and its padding scale in its own sheet, in
// place of the built-in one.
TEST_F(GUITextureTest, DrawGUITextureTakesTheGivenMaterial) {
    PaddedTestTexture& texture = MakePadded(100, 60, 128, 64);
    Material* mine = Material::CreateMaterial(*m_Shader, 0);
    Own(*mine);
    DrawGUITexture(Rectf{0, 0, 10, 10}, &texture, ColorRGBA32(0xFFFFFFFFu), mine);
    EXPECT_EQ(MainTexVector(mine->GetPropertySheet()), (std::array<float, 4>{0.78125f, 0.9375f, 0, 0}));
    // Four times -1 is MainTexVector's answer for a missing entry: the draw wrote no main texture
    // vector into the built-in material.
    EXPECT_EQ(MainTexVector(GUITexture::GetBuiltinMaterial()->GetPropertySheet()),
              (std::array<float, 4>{-1, -1, -1, -1}))
        << "the built-in material is left alone";
    EXPECT_EQ(VBO().m_Draws, 1);
}

// --- Built-in resources and defaults ------------------------------------------------------------

TEST_F(GUITextureTest, BuiltinShaderIsLoadedOnFirstNeedAndForgottenAtCleanup) {
    // SetUp installs the shader service but asks it for nothing, so any request counted later
    // comes from the calls below.
    EXPECT_TRUE(m_Builtins.m_Asked.empty());
    Material* material = GUITexture::GetBuiltinMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(GUITexture::GetBuiltinShader(), m_Shader);
    EXPECT_EQ(material->GetShader(), m_Shader);
    EXPECT_EQ(material->GetHideFlags(), 13u);
    EXPECT_EQ(GUITexture::GetBuiltinMaterial(), material);
    // Still one request after two calls for the material and one for the shader: both are cached.
    EXPECT_EQ(AskedForGUITextureShader(), 1);

    // The material is destroyed first, then the class forgets what it cached. The count rising to
    // 2 shows that the shader is looked up afresh and not taken from the earlier load.
    DestroySingleObject(material);
    GUITexture::CleanupClass();
    Material* again = GUITexture::GetBuiltinMaterial();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(AskedForGUITextureShader(), 2);
}

TEST_F(GUITextureTest, NewElementIsHalfGreyWithoutBordersTextureOrInset) {
    GUITexture& element = MakeElement(Vector3f(0.5f, 0.5f, 0.0f));
    // Every field gets a value other than its default first, so that the checks below test what
    // Reset does and not what creation left behind.
    element.SetBorders(1, 2, 3, 4);
    element.SetPixelInset(Rectf{1, 2, 3, 4});
    element.SetColor(ColorRGBAf(1, 1, 1, 1));
    element.Reset();
    EXPECT_EQ(element.GetColor().r, 0.5f);
    EXPECT_EQ(element.GetColor().a, 0.5f);
    EXPECT_EQ(element.GetPixelInset(), Rectf{});
    EXPECT_EQ(element.GetTexture(), nullptr);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectRecord(element, bytes));
    // 12 bytes for the game object reference and the padded enabled flag, 8 for the texture
    // reference, then 16 each for colour, inset and borders: 68 in all.
    EXPECT_EQ(bytes.size(), 12u + 8u + 16u + 16u + 16u);
}

TEST_F(GUITextureTest, NewTextElementIsOpaqueWhiteRichTextWithoutFontOrMaterial) {
    // Produced without a game object and without a call to Reset, so the checks see the values
    // that production alone gives.
    auto* text = static_cast<GUIText*>(Object::Produce(GUIText::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*text);
    EXPECT_TRUE(text->m_Text.empty());
    EXPECT_EQ(text->m_Font.GetInstanceID(), 0);
    EXPECT_EQ(text->m_Material.GetInstanceID(), 0);
    EXPECT_EQ(text->m_PixelOffset.x, 0.0f);
    EXPECT_EQ(text->m_PixelOffset.y, 0.0f);
    EXPECT_EQ(text->m_FontSize, 0);
    EXPECT_EQ(text->m_FontStyle, 0);
    EXPECT_TRUE(text->m_RichText);
    EXPECT_EQ(text->m_Color.GetUInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(text->GetScreenRect(Rectf{0, 0, 10, 10}), Rectf{}) << "until the text element draws";
}

// --- Stored forms -------------------------------------------------------------------------------

// The element's fields with distinct values; the game object and the texture as plain IDs.
const DynamicArray<uint8_t>& TextureElementBytes(StoredRecordBytes& bytes, int32_t gameObject, int32_t texture) {
    // A reference takes two ints, and for these unsaved objects the first holds the instance ID
    // and the second 0. The enabled flag is one byte, padded to four. The callers keep the builder
    // in a named local, as the result is a reference.
    bytes.Int32(gameObject).Int32(0).Byte(1).Align();
    bytes.Int32(texture).Int32(0);
    bytes.Float(0.25f).Float(0.5f).Float(0.75f).Float(1.0f);
    bytes.Float(-1.5f).Float(2.0f).Float(30.0f).Float(-40.0f);
    // The borders are stored in the order left, right, top, bottom, the same order SetBorders
    // takes them in.
    return bytes.Int32(1).Int32(-2).Int32(3).Int32(400).Get();
}

TEST_F(GUITextureTest, TextureElementWritesItsStoredLayoutAndReadsItBack) {
    PaddedTestTexture& texture = MakePadded(16, 16, 16, 16);
    GUITexture& element = MakeElement(Vector3f(0.5f, 0.5f, 0.0f));
    element.SetTexture(&texture);
    element.SetColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    element.SetPixelInset(Rectf{-1.5f, 2.0f, 30.0f, -40.0f});
    element.SetBorders(1, -2, 3, 400);
    const int32_t gameObject = element.GetGameObject()->GetInstanceID();

    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(element, written));
    StoredRecordBytes expected;
    const DynamicArray<uint8_t>& layout = TextureElementBytes(expected, gameObject, texture.GetInstanceID());
    ASSERT_EQ(written.size(), 68u);
    EXPECT_EQ(HexOf(written), HexOf(layout));

    // Read into an unattached element, so the stored game object is none.
    StoredRecordBytes unattached;
    const DynamicArray<uint8_t>& stored = TextureElementBytes(unattached, 0, texture.GetInstanceID());
    auto* read = static_cast<GUITexture*>(Object::Produce(GUITexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*read);
    ASSERT_TRUE(ReadObjectRecord(*read, stored));
    // The stored ID leads back to the very same object, because the texture is still alive when
    // the record is read.
    EXPECT_EQ(read->GetTexture(), &texture);
    EXPECT_EQ(read->GetColor().b, 0.75f);
    EXPECT_EQ(read->GetPixelInset(), (Rectf{-1.5f, 2.0f, 30.0f, -40.0f}));
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectRecord(*read, again));
    // Comparing the whole record again also covers the fields not checked one by one above, such
    // as the borders.
    EXPECT_EQ(HexOf(again), HexOf(stored));

    DynamicArray<uint8_t> cut;
    // Two bytes fewer end the record in the middle of the last border, a four-byte int. The memcpy
    // then fills the whole of the uninitialized buffer.
    cut.resize_uninitialized(stored.size() - 2);
    std::memcpy(cut.data(), stored.data(), cut.size());
    ConsoleCapture console;
    EXPECT_FALSE(ReadObjectRecord(*read, cut)) << "a record cut short fails";
}

// One field of a type tree, reduced to what the tables below compare. The defaulted operator==
// lets whole vectors be compared in one check.
struct TypeTreeRow {
    std::string name, type;
    uint32_t metaFlags;
    int32_t byteSize;

    bool operator==(const TypeTreeRow&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TypeTreeRow. The flags print in hex, and std::dec then puts the size back into decimal.
void PrintTo(const TypeTreeRow& row, std::ostream* out) {
    *out << row.name << ":" << row.type << " flags " << std::hex << row.metaFlags << std::dec << " size "
         << row.byteSize;
}

// Takes the direct children only. The align-after bit is masked out, so the tables list the other
// flags; where alignment matters, a case checks that bit on its own.
std::vector<TypeTreeRow> RowsOf(const TypeTree& tree) {
    std::vector<TypeTreeRow> rows;
    for (const TypeTree& child : tree.m_Children)
        rows.push_back({child.m_Name.c_str(), child.m_Type.c_str(), child.m_MetaFlag & ~kMetaAlignAfter,
                        child.m_ByteSize});
    return rows;
}

// Joins the children as name:type with a space after each, the last one included, so the expected
// strings end in a space too.
std::string ChildNames(const TypeTree& node) {
    std::string names;
    for (const TypeTree& child : node.m_Children)
        names += std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str() + " ";
    return names;
}

TEST_F(GUITextureTest, TextureElementTypeTreeDescribesTheStoredFields) {
    GUITexture& element = MakeElement(Vector3f(0.5f, 0.5f, 0.0f));
    TypeTree tree;
    GenerateTypeTree(element, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "GUITexture");
    std::vector<TypeTreeRow> rows = RowsOf(tree);
    // Two rows come from the behaviour, the game object and the enabled flag, and seven are the
    // element's own. The first two are dropped before the comparison.
    ASSERT_EQ(rows.size(), 9u);
    rows.erase(rows.begin(), rows.begin() + 2);
    const std::vector<TypeTreeRow> expected = {
        {"m_Texture", "PPtr<Texture>", 2048, 8}, {"m_Color", "ColorRGBA", 0x200800, 16},
        {"m_PixelInset", "Rectf", 0, 16},        {"m_LeftBorder", "int", 0, 4},
        {"m_RightBorder", "int", 0, 4},          {"m_TopBorder", "int", 0, 4},
        {"m_BottomBorder", "int", 0, 4},
    };
    EXPECT_EQ(rows, expected);
    const TypeTree* inset = FindTypeTreeChildByPath(tree, "m_PixelInset");
    ASSERT_NE(inset, nullptr);
    EXPECT_EQ(inset->m_Version, 2);
    EXPECT_EQ(ChildNames(*inset), "x:float y:float width:float height:float ");
}

// Remapping hands each stored reference to the functor in record order and writes the answer back.
// If the order changed, the IDs would be handed to the functor out of step with the stored fields.
TEST_F(GUITextureTest, RemappingVisitsTheBehaviourThenEachReference) {
    // Unattached, so that the remapped game object references stay harmless.
    auto* element =
        static_cast<GUITexture*>(Object::Produce(GUITexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*element);
    PaddedTestTexture& texture = MakePadded(16, 16, 16, 16);
    element->SetTexture(&texture);
    auto* text = static_cast<GUIText*>(Object::Produce(GUIText::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*text);
    // Bare IDs are enough here, since the case only looks at the IDs and never loads a font or
    // material.
    text->m_Font = PPtr<Font>(7);
    text->m_Material = PPtr<Material>(9);

    RecordingIDFunctor functor;
    RemapPPtrTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&functor);
    element->TransferRemap(transfer);
    text->TransferRemap(transfer);
    // Two references from the texture element, its game object and texture, and three from the
    // text element: game object, font and material.
    ASSERT_EQ(functor.m_Seen.size(), 5u);
    EXPECT_EQ(functor.m_Seen[0].first, 0) << "the game object comes first";
    // The second value is the reference's meta flags, and it matches the type tree: 2048 for the
    // texture, 0 for the font and the material.
    EXPECT_EQ(functor.m_Seen[1], std::make_pair(texture.GetInstanceID(), 2048u));
    EXPECT_EQ(functor.m_Seen[2].first, 0);
    EXPECT_EQ(functor.m_Seen[3], std::make_pair(7, 0u));
    EXPECT_EQ(functor.m_Seen[4], std::make_pair(9, 0u));
    // 7 became 70 and 9 became 90, so the functor's answers were stored in the fields and not
    // merely recorded.
    EXPECT_EQ(text->m_Font.GetInstanceID(), 70);
    EXPECT_EQ(text->m_Material.GetInstanceID(), 90);
    EXPECT_EQ(element->GetTexture(), nullptr) << "now the ID the functor answered";
}

// The text element's fields with distinct values, the references as plain IDs.
const DynamicArray<uint8_t>& TextElementBytes(StoredRecordBytes& bytes) {
    bytes.Int32(0).Int32(0).Byte(1).Align();
    bytes.String("Hi!");
    // The anchor 4 and the alignment -1 are 16-bit values, low byte first, and the two share these
    // four bytes without padding.
    bytes.Byte(0x04).Byte(0x00).Byte(0xFF).Byte(0xFF);
    bytes.Float(1.5f).Float(-2.0f).Float(1.25f).Float(8.0f);
    bytes.Int32(7).Int32(0).Int32(9).Int32(0);
    bytes.Int32(24).Int32(3);
    // The colour is one packed 32-bit value, 0x44332211 with its low byte first, unlike the four
    // floats of the texture element.
    bytes.Byte(0x11).Byte(0x22).Byte(0x33).Byte(0x44);
    return bytes.Byte(0).Byte(1).Get();
}

TEST_F(GUITextureTest, TextElementWritesItsStoredLayoutAndReadsItBack) {
    auto* text = static_cast<GUIText*>(Object::Produce(GUIText::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*text);
    text->m_Text = "Hi!";
    text->m_Anchor = 4;
    text->m_Alignment = -1;
    text->m_PixelOffset = {1.5f, -2.0f};
    text->m_LineSpacing = 1.25f;
    text->m_TabSize = 8.0f;
    text->m_Font = PPtr<Font>(7);
    text->m_Material = PPtr<Material>(9);
    text->m_FontSize = 24;
    text->m_FontStyle = 3;
    text->m_Color = ColorRGBA32(0x44332211u);
    // The two flags get opposite values, so that a swap in the stored order would show up.
    text->m_PixelCorrect = false;
    text->m_RichText = true;

    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(*text, written));
    StoredRecordBytes expected;
    const DynamicArray<uint8_t>& layout = TextElementBytes(expected);
    // 12 bytes for the behaviour, 8 for the string with its length and padding, 4 for anchor and
    // alignment, 16 for the four floats, 16 for the two references, 8 for size and style, 4 for
    // the colour and 2 for the flags.
    ASSERT_EQ(written.size(), 70u) << "no padding after the two flags";
    EXPECT_EQ(HexOf(written), HexOf(layout));

    auto* read = static_cast<GUIText*>(Object::Produce(GUIText::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*read);
    // The text element has no game object, so the record it wrote can be read back as it is; the
    // texture element's case needs a second record for this.
    ASSERT_TRUE(ReadObjectRecord(*read, layout));
    EXPECT_EQ(read->m_Text, "Hi!");
    EXPECT_EQ(read->m_Alignment, -1);
    EXPECT_EQ(read->m_Font.GetInstanceID(), 7);
    EXPECT_EQ(read->m_Color.a, 0x44);
    EXPECT_FALSE(read->m_PixelCorrect);
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectRecord(*read, again));
    EXPECT_EQ(HexOf(again), HexOf(layout));
}

TEST_F(GUITextureTest, TextElementTypeTreeDescribesTheStoredFields) {
    auto* text = static_cast<GUIText*>(Object::Produce(GUIText::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*text);
    TypeTree tree;
    GenerateTypeTree(*text, tree, 0);
    EXPECT_EQ(tree.m_Type, "GUIText");
    // The version is part of the stored description, so a change to the layout has to be weighed
    // together with this number.
    EXPECT_EQ(tree.m_Version, 3);
    std::vector<TypeTreeRow> rows = RowsOf(tree);
    // Two behaviour rows, dropped below, and thirteen of the text element. The size of -1 marks
    // the string, whose length varies.
    ASSERT_EQ(rows.size(), 15u);
    rows.erase(rows.begin(), rows.begin() + 2);
    const std::vector<TypeTreeRow> expected = {
        {"m_Text", "string", 0x8800, -1},        {"m_Anchor", "SInt16", 2048, 2},
        {"m_Alignment", "SInt16", 2048, 2},      {"m_PixelOffset", "Vector2f", 0x200000, 8},
        {"m_LineSpacing", "float", 0, 4},        {"m_TabSize", "float", 0, 4},
        {"m_Font", "PPtr<Font>", 0, 8},          {"m_Material", "PPtr<Material>", 0, 8},
        {"m_FontSize", "int", 0, 4},             {"m_FontStyle", "int", 0, 4},
        {"m_Color", "ColorRGBA", 0, 4},          {"m_PixelCorrect", "bool", 0, 1},
        {"m_RichText", "bool", 0, 1},
    };
    EXPECT_EQ(rows, expected);
    // RowsOf hides the alignment bit, so it is checked here: the string is followed by padding,
    // the last flag is not. This agrees with the 70 bytes of the written record.
    EXPECT_NE(FindTypeTreeChildByPath(tree, "m_Text")->m_MetaFlag & kMetaAlignAfter, 0u);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_RichText")->m_MetaFlag & kMetaAlignAfter, 0u);
    EXPECT_EQ(ChildNames(*FindTypeTreeChildByPath(tree, "m_Text.Array")), "size:int data:char ");
    EXPECT_EQ(ChildNames(*FindTypeTreeChildByPath(tree, "m_Font")), "m_FileID:int m_PathID:int ");
    EXPECT_EQ(ChildNames(*FindTypeTreeChildByPath(tree, "m_PixelOffset")), "x:float y:float ");
    // The type name is the texture element's ColorRGBA, but here it holds a single packed int of 4
    // bytes instead of 16 bytes of floats. The version and the child tell the two forms apart.
    const TypeTree* color = FindTypeTreeChildByPath(tree, "m_Color");
    EXPECT_EQ(color->m_Version, 2);
    EXPECT_EQ(ChildNames(*color), "rgba:unsigned int ");
}

} // namespace
} // namespace Orvex
