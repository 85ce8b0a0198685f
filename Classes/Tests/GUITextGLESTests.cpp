// A GUI text element and a 3D text without a font of their own, drawn by the real ES 2.0 device on
// Mesa in the built-in font the content builder writes into the program's data: the font, its
// atlas, its material and its shader load from the built-in resources file, and the glyph lands
// where the anchor puts it.
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/Graphics/DrawMeshSubset.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/Tests/LoadedBuiltinResources.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/ScriptBindings/FontServicesBindings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextMeshCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

// Stands outside the unnamed namespace, so that what it declares belongs to Orvex and not to this
// file alone.
ORVEX_DECLARE_CLASS(Renderer)

namespace {

constexpr int32_t kScreen = 32;
// U+2588, a block the whole height of the line: every pixel of its quad is covered.
constexpr const char* kFullBlock = "\xE2\x96\x88";

// The errors logged since the test began: loading the built-in resources logs none.
std::vector<std::string> g_Errors;

// Only errors are kept; warnings and plain messages do not fail a test.
void RecordError(const char* message, const char*, LogType type) {
    if (type == LogType::Error)
        g_Errors.emplace_back(message);
}

// Runs once in the process, whichever test comes first. The callbacks of every class these tests
// create have to be registered before InitializeAllClasses, so a test that needs a new component
// type adds its callback above that call.
void RegisterGUITextGLESClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTextureClassCallbacks();
        RegisterTexture2DClassCallbacks();
        RegisterShaderClassCallbacks();
        RegisterMaterialClassCallbacks();
        RegisterMeshClassCallbacks();
        RegisterRendererClassCallbacks();
        RegisterMeshFilterClassCallbacks();
        RegisterMeshRendererClassCallbacks();
        RegisterFontClassCallbacks();
        RegisterTextMeshClassCallbacks();
        RegisterGUIElementClassCallbacks();
        RegisterGUITextClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    });
}

class GUITextGLES : public GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        RegisterGUITextGLESClasses();
        SetUpScreen(kScreen);
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        ShaderLang::ShaderLanguageServices::Install(true);
        TextureImageServices::Install();
        g_Errors.clear();
        // The hook is set before the built-in resources load, so errors from loading reach
        // g_Errors too.
        SetLogEntryHook(&RecordError);
        SetPersistentManager(&m_Persistent);
        // InitializeBuiltinResources comes after the manager is installed and the path remapped,
        // since the library's name leads to the real file only from then on.
        m_Persistent.SetPathRemap("library/orvex default resources", ORVEX_BUILTIN_RESOURCES);
        InitializeBuiltinResources();
        InstallFontServices();
        m_Device->SetViewport(0, 0, kScreen, kScreen);
        m_Device->Clear(GfxDeviceGLES20::kClearColor | GfxDeviceGLES20::kClearDepth, ColorRGBAf(0, 0, 0, 1), 1.0f,
                        0);
    }

    void TearDown() override {
        // The object goes first, while the font, the shaders and the device it may refer to still
        // exist. The pointer is null when a test made no object or has destroyed it already.
        if (m_GameObject != nullptr)
            DestroyObjectHighLevel(m_GameObject, true);
        TextMeshCache::Destroy();
        GUIText::CleanupClass();
        if (Font* font = Font::GetDefaultFont()) {
            // The material and the atlas are found through the font, and the shader through the
            // material, so all four pointers are taken before anything is destroyed. The cast
            // below is sound because the first entry is the resolved Material.
            Object* owned[] = {PPtr<Material>::Resolve(font->m_DefaultMaterial.GetInstanceID()),
                               font->GetAtlasTexture(), font};
            Shader* shader = owned[0] != nullptr ? static_cast<Material*>(owned[0])->GetShader() : nullptr;
            for (Object* object : owned)
                if (object != nullptr)
                    DestroySingleObject(object);
            if (shader != nullptr)
                DestroySingleObject(shader);
        }
        SetLogEntryHook(nullptr);
        // The next case's built-in table takes the instance IDs of its own persistent manager.
        DestroyLoadedBuiltinResources();
        // The manager is a member of the fixture; the global pointer to it must not outlive the
        // test.
        SetPersistentManager(nullptr);
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
        TearDownScreen();
    }

    // A block at the middle of the screen, pixel-correct, in white.
    GUIText& MakeElement(int16_t anchor) {
        // The object is kept in m_GameObject for TearDown to destroy. There is room for one only,
        // so a test that calls this again has to destroy the previous object first.
        m_GameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::string error;
        auto* transform =
            static_cast<Transform*>(m_GameObject->ProduceAndAttachComponent(Transform::kClassID, error));
        // The position is a fraction of the screen: 0.5 of 32 pixels puts the element at 16 on
        // both axes.
        transform->SetPosition(Vector3f(0.5f, 0.5f, 0.0f));
        auto* element = static_cast<GUIText*>(m_GameObject->ProduceAndAttachComponent(GUIText::kClassID, error));
        // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns
        // a value. The error text says why the component was not attached.
        EXPECT_NE(element, nullptr) << error;
        m_GameObject->Activate();
        // Reset comes before the text and the anchor are set, so that it cannot overwrite them.
        element->Reset();
        element->m_Text = kFullBlock;
        element->m_Anchor = anchor;
        return *element;
    }

    // The text is white on black, so the red channel alone tells them apart. The two tests are not
    // opposites: a half-covered edge pixel with red between 30 and 200 is neither lit nor dark.
    static bool IsLit(int32_t x, int32_t y) { return ReadFramebufferPixel(x, y)[0] > 200; }
    static bool IsDark(int32_t x, int32_t y) { return ReadFramebufferPixel(x, y)[0] < 30; }

    PathNamePersistentManager m_Persistent;
    GameObject* m_GameObject = nullptr;
};

TEST_F(GUITextGLES, TheBuiltinFontIsADynamicFontWithItsAtlasAndMaterial) {
    Font* font = Font::GetDefaultFont();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_EQ(font->m_FontSize, 16);
    EXPECT_GT(font->m_LineSpacing, 16.0f);
    ASSERT_NE(font->GetAtlasTexture(), nullptr);
    auto* material = PPtr<Material>::Resolve(font->m_DefaultMaterial.GetInstanceID());
    ASSERT_NE(material, nullptr);
    int32_t mainTex = FastPropertyName::kNotInitialised;
    // The property's index is looked up by name, starting from the value that marks it as not yet
    // known. The check that follows shows that the material samples the very atlas the font owns.
    FastPropertyName::Init(mainTex, "_MainTex");
    EXPECT_EQ(material->GetTexture(mainTex), font->GetAtlasTexture());
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_TRUE(material->GetShader()->IsSupported());
    EXPECT_EQ(g_Errors, std::vector<std::string>{});
}

// Rows count up from the bottom of the screen; the element stands at (16, 16).
TEST_F(GUITextGLES, AnchoredTextHangsFromItsPositionInTheBuiltinFont) {
    struct Case {
        int16_t anchor;
        int32_t litX, litY, darkX, darkY;
        const char* what;
    };
    // Each dark point mirrors the lit one through (16, 16): 32 - 20 = 12 and 32 - 10 = 22. The
    // second case swaps the two points, so text that ignored its anchor would fail one of them.
    const Case cases[] = {
        {0, 20, 10, 12, 22, "upper left: down and right"},
        {8, 12, 22, 20, 10, "lower right: up and left"},
    };
    for (const Case& c : cases) {
        // The first case lights (20, 10), which the second expects to be dark, so the screen has
        // to be wiped between them.
        m_Device->Clear(GfxDeviceGLES20::kClearColor | GfxDeviceGLES20::kClearDepth, ColorRGBAf(0, 0, 0, 1),
                        1.0f, 0);
        GUIText& element = MakeElement(c.anchor);
        element.RenderGUIElement(Rectf{0.0f, 0.0f, kScreen, kScreen});
        EXPECT_TRUE(IsLit(c.litX, c.litY)) << c.what;
        EXPECT_TRUE(IsDark(c.darkX, c.darkY)) << c.what;
        DestroyObjectHighLevel(m_GameObject, true);
        // Cleared so that neither the next MakeElement nor TearDown meets the destroyed object.
        m_GameObject = nullptr;
    }
}

// The text's mesh drawn with its renderer's material under a view of twice its size about the
// origin: a lower-right anchor puts the block up and left of the origin, at the screen's middle.
TEST_F(GUITextGLES, ALowerRightTextMeshEndsAtTheOriginInTheBuiltinFont) {
    m_GameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::string error;
    for (int32_t classID : {Transform::kClassID, MeshFilter::kClassID, MeshRenderer::kClassID})
        ASSERT_NE(m_GameObject->ProduceAndAttachComponent(classID, error), nullptr) << error;
    auto* text = static_cast<TextMesh*>(m_GameObject->ProduceAndAttachComponent(TextMesh::kClassID, error));
    ASSERT_NE(text, nullptr) << error;
    m_GameObject->Activate();
    text->m_Anchor = 8;
    text->SetText(kFullBlock);
    // The anchor and the text are both set by now, so the mesh built here reflects them.
    text->ApplyToMesh();
    Mesh* mesh = text->GetMesh();
    ASSERT_NE(mesh, nullptr);
    const AABB& bounds = mesh->GetLocalAABB();
    const Vector3f max = bounds.m_Center + bounds.m_Extent;
    // Must hold before the rest: a block without width would leave no tolerance for the next
    // check, and with no height either, half would be zero and the pixel mapping would divide by
    // it.
    ASSERT_GT(bounds.m_Extent.x, 0.0f);
    // The upper x bound is the centre plus the half-width. The tolerance is a quarter of the
    // half-width, which leaves room for the glyph's side bearing.
    EXPECT_NEAR(max.x, 0.0f, bounds.m_Extent.x * 0.25f) << "the block ends at the origin";
    const float half = 4.0f * std::max(bounds.m_Extent.x, bounds.m_Extent.y);
    Matrix4x4f projection;
    // The view is scaled to the block, so the test does not depend on the font's units. With
    // half-sizes of 1 and 2, half is 8 and the screen shows -8 to 8 on each axis.
    projection.SetOrtho(-half, half, -half, half, -1.0f, 100.0f);
    m_Device->SetProjectionMatrix(projection);
    Matrix4x4f identity;
    // An identity view leaves the mesh's own coordinates as they are, so its bounds can be turned
    // straight into pixels.
    m_Device->SetViewMatrix(identity.SetIdentity());
    Font* font = Font::GetDefaultFont();
    ASSERT_NE(font, nullptr);
    auto* material = PPtr<Material>::Resolve(font->m_DefaultMaterial.GetInstanceID());
    ASSERT_NE(material, nullptr);
    const VertexChannelBindings* bindings = material->SetPass(0, 0);
    ASSERT_NE(bindings, nullptr);
    DrawMeshSubset(*bindings, *mesh, 0);
    const Vector3f centre = bounds.m_Center;
    // Maps a coordinate from -half..half to a pixel from 0 to 32. With half at 8, a centre at x =
    // -1 gives 7 / 16 * 32 = 14 and its mirror image at 1 gives 18, on either side of the middle
    // at 16.
    const auto pixel = [half](float v) { return static_cast<int32_t>((v + half) / (2.0f * half) * kScreen); };
    EXPECT_TRUE(IsLit(pixel(centre.x), pixel(centre.y))) << "the block's middle";
    // A block centred on the origin, or anchored at the opposite corner, would cover this point;
    // only one lying up and left leaves it dark.
    EXPECT_TRUE(IsDark(pixel(-centre.x), pixel(-centre.y))) << "mirrored through the origin";
}

} // namespace
} // namespace Orvex
