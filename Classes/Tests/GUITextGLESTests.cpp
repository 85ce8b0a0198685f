// A GUI text element without a font of its own, drawn by the real ES 2.0 device on Mesa in the
// built-in font the content builder writes into the program's data: the font, its atlas, its
// material and its shader load from the built-in resources file, and the glyph lands where the
// element's anchor puts it.
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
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

#include <mutex>
#include <string>

namespace Orvex {

ORVEX_DECLARE_CLASS(Renderer)

namespace {

constexpr int32_t kScreen = 32;
// U+2588, a block the whole height of the line: every pixel of its quad is covered.
constexpr const char* kFullBlock = "\xE2\x96\x88";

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
        CreateMessageHandlerTable();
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
        SetPersistentManager(&m_Persistent);
        m_Persistent.SetPathRemap("library/orvex default resources", ORVEX_BUILTIN_RESOURCES);
        InitializeBuiltinResources();
        InstallFontServices();
        m_Device->SetViewport(0, 0, kScreen, kScreen);
        m_Device->Clear(GfxDeviceGLES20::kClearColor | GfxDeviceGLES20::kClearDepth, ColorRGBAf(0, 0, 0, 1), 1.0f,
                        0);
    }

    void TearDown() override {
        if (m_GameObject != nullptr)
            DestroyObjectHighLevel(m_GameObject, true);
        TextMeshCache::Destroy();
        GUIText::CleanupClass();
        if (Font* font = Font::GetDefaultFont()) {
            Object* owned[] = {PPtr<Material>::Resolve(font->m_DefaultMaterial.GetInstanceID()),
                               font->GetAtlasTexture(), font};
            Shader* shader = owned[0] != nullptr ? static_cast<Material*>(owned[0])->GetShader() : nullptr;
            for (Object* object : owned)
                if (object != nullptr)
                    DestroySingleObject(object);
            if (shader != nullptr)
                DestroySingleObject(shader);
        }
        SetPersistentManager(nullptr);
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
        TearDownScreen();
    }

    // A block at the middle of the screen, pixel-correct, in white.
    GUIText& MakeElement(int16_t anchor) {
        m_GameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::string error;
        auto* transform =
            static_cast<Transform*>(m_GameObject->ProduceAndAttachComponent(Transform::kClassID, error));
        transform->SetPosition(Vector3f(0.5f, 0.5f, 0.0f));
        auto* element = static_cast<GUIText*>(m_GameObject->ProduceAndAttachComponent(GUIText::kClassID, error));
        EXPECT_NE(element, nullptr) << error;
        m_GameObject->Activate();
        element->Reset();
        element->m_Text = kFullBlock;
        element->m_Anchor = anchor;
        return *element;
    }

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
    FastPropertyName::Init(mainTex, "_MainTex");
    EXPECT_EQ(material->GetTexture(mainTex), font->GetAtlasTexture());
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_TRUE(material->GetShader()->IsSupported());
}

// Rows count up from the bottom of the screen; the element stands at (16, 16).
TEST_F(GUITextGLES, AnchoredTextHangsFromItsPositionInTheBuiltinFont) {
    struct Case {
        int16_t anchor;
        int32_t litX, litY, darkX, darkY;
        const char* what;
    };
    const Case cases[] = {
        {0, 20, 10, 12, 22, "upper left: down and right"},
        {8, 12, 22, 20, 10, "lower right: up and left"},
    };
    for (const Case& c : cases) {
        m_Device->Clear(GfxDeviceGLES20::kClearColor | GfxDeviceGLES20::kClearDepth, ColorRGBAf(0, 0, 0, 1),
                        1.0f, 0);
        GUIText& element = MakeElement(c.anchor);
        element.RenderGUIElement(Rectf{0.0f, 0.0f, kScreen, kScreen});
        EXPECT_TRUE(IsLit(c.litX, c.litY)) << c.what;
        EXPECT_TRUE(IsDark(c.darkX, c.darkY)) << c.what;
        DestroyObjectHighLevel(m_GameObject, true);
        m_GameObject = nullptr;
    }
}

} // namespace
} // namespace Orvex
