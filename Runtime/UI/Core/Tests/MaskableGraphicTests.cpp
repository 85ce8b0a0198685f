// Runtime/UI/Core/Tests/MaskableGraphicTests.cpp
// A maskable graphic under enabled masks draws with the shared stencil variant of its material for
// the count of masking ancestors; graphics share a variant while they use it, and one without
// stencil properties is warned about and drawn unclipped.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/GraphicRegistry.h"
#include "Runtime/UI/Core/Mask.h"
#include "Runtime/UI/Core/MaskInterfaces.h"
#include "Runtime/UI/Core/MaskableGraphic.h"
#include "Runtime/UI/Core/StencilMaterial.h"
#include "Runtime/UI/Core/UIAssembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace OrvexEngine::UI {
namespace {

// The stencil properties of the canvas's shaders, over a pass any device runs.
constexpr const char* kStencilShader =
    "Shader \"Test/Stencil\" {\n"
    "    Properties {\n"
    "        _StencilComp (\"Stencil Comparison\", Float) = 8\n"
    "        _Stencil (\"Stencil ID\", Float) = 0\n"
    "        _ColorMask (\"Color Mask\", Float) = 15\n"
    "    }\n"
    "    SubShader { Pass { } }\n"
    "}\n";

// A device without pixels that takes any fixed-function pass, so the test shader is supported.
class CombiningDevice : public Orvex::GfxDeviceNull {
public:
    // Answers a pointer that is merely not null, which is enough for the pass to count as
    // supported. No combiners stand behind it, so it must never be dereferenced.
    Orvex::TextureCombiners* CreateTextureCombiners(int32_t, const ShaderLang::TextureBinding*,
                                                    const ShaderLang::PropertySheet*, bool, bool) override {
        return reinterpret_cast<Orvex::TextureCombiners*>(&m_Token);
    }

private:
    int32_t m_Token = 0;
};

// Adds no fields and overrides nothing, so what the tests see is the behaviour of MaskableGraphic
// itself.
struct PlainMaskable : MaskableGraphic {};

// Clips while the test says so.
struct MaskProbe : Orvex::ScriptBehaviourLayout {
    // Read afresh on each call to MaskEnabled, so a change counts from the next question on.
    bool clipping;

    bool MaskEnabled() { return clipping; }
};

} // namespace

// Called from DefineTestClasses once the UI library's assembly is open, as PlainMaskable needs its
// base class from there. Implementing IMask is what makes a MaskProbe count as a mask.
void DefineMaskTestClasses(Orvex::ManagedImage& image) {
    Game::DefineClass<PlainMaskable, MaskableGraphic>(image, Game::kKitTestNamespace, "PlainMaskable")
        .Constructor<&MaskableGraphic::Construct>();
    Game::DefineClass<MaskProbe, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "MaskProbe")
        .Implements<IMask>()
        .Field<&MaskProbe::clipping>("clipping")
        .Method<&MaskProbe::MaskEnabled>("MaskEnabled");
}

namespace {

class MaskableGraphicTest : public testing::Test {
protected:
    // The order matters: the device and the shader language services are set up before the
    // shader's text is parsed, and the material is made only afterwards, from a shader that has
    // its stencil properties.
    MaskableGraphicTest() : m_Scene(Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName}) {
        Orvex::SetGfxDevice(&m_Device);
        ShaderLang::ShaderLanguageServices::Install(true);
        EXPECT_TRUE(m_Shader->SetScript(kStencilShader));
        m_Canvas = Object("Canvas");
        m_Canvas.AddComponent<Canvas>();
        m_Material = Material::New(Shader(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(m_Shader))));
        m_Material.name(String("Base"));
    }
    // Takes things down in the reverse order of use: masks, material, shader, language services,
    // device. The static registries come last, so that nothing done on the way can leave an entry
    // for the next test.
    ~MaskableGraphicTest() override {
        // The masks' own material copies go with the engine's deferred destruction, in a frame.
        for (UI::Mask* mask : m_Masks)
            ScriptBehaviour(mask).enabled(false);
        m_Scene.RunFrame();
        Object::DestroyImmediate(m_Material);
        Orvex::DestroySingleObject(m_Shader);
        ShaderLang::ShaderLanguageServices::Install(false);
        Orvex::SetGfxDevice(nullptr);
        StencilMaterial::Reset();
        CanvasUpdateRegistry::Reset();
        GraphicRegistry::Reset();
        Graphic::Reset();
    }

    // Without a parent the handle is null and the object stays at the root, as the canvas does.
    // The rectangle is added before the object is moved under its parent.
    GameObject Object(const char* name, GameObject parent = GameObject()) {
        const GameObject object = ScriptBehaviour(m_Scene.AddObject(name, {"TweenHost"})).gameObject();
        object.AddComponent<RectTransform>();
        if (parent)
            object.transform().SetParent(parent.transform());
        return object;
    }
    // Each call adds another probe, so calling it twice gives one object two masks.
    void Mask(GameObject object, bool clipping = true) { object.AddComponent<MaskProbe>()->clipping = clipping; }
    // Within the fixture this name and Mask hide the types of the same names, which is why the
    // mask type is written UI::Mask here.
    PlainMaskable* Graphic(GameObject parent) { return GraphicOn(Object("Graphic", parent)); }
    // Kept apart from Graphic so that a test can put a graphic on an object that also gets a mask.
    // The renderer is added before the graphic.
    PlainMaskable* GraphicOn(GameObject object) {
        object.AddComponent<CanvasRenderer>();
        PlainMaskable* graphic = object.AddComponent<PlainMaskable>();
        graphic->material(m_Material);
        return graphic;
    }
    // Use this instead of adding the component directly: the destructor disables only the masks
    // noted here, and their material copies are released that way.
    UI::Mask* AddMask(GameObject object) { return m_Masks.emplace_back(object.AddComponent<UI::Mask>()); }
    // Reads the value from the engine's material behind the handle, after turning the property
    // name into its id.
    static float Property(Material material, const char* name) {
        auto* native = static_cast<Orvex::Material*>(
            Orvex::ScriptingObjectToObject(Orvex::AsScripting(material.ToManagedObject()), Orvex::Material::kClassID));
        return native->GetFloat(Shader::PropertyToID(String(name)));
    }
    // Asking for the material is enough to have the masks applied, so these tests need no canvas
    // update.
    static Material Drawn(PlainMaskable* graphic) { return graphic->materialForRendering(); }

    // Declared before the scene and so destroyed after it.
    CombiningDevice m_Device;
    Game::KitScene m_Scene;
    Orvex::Shader* m_Shader = static_cast<Orvex::Shader*>(
        Orvex::Object::Produce(Orvex::Shader::kClassID, 0, Orvex::kMemShader, Orvex::kCreateObjectDefault));
    GameObject m_Canvas;
    Material m_Material;
    std::vector<UI::Mask*> m_Masks;
};

TEST_F(MaskableGraphicTest, UnderOneMaskTheGraphicDrawsWithAStencilVariantThatComparesLessEqual) {
    EXPECT_EQ(Drawn(Graphic(m_Canvas)), m_Material) << "no mask above";
    const GameObject masked = Object("Masked", m_Canvas);
    Mask(masked);
    const Material variant = Drawn(Graphic(masked));
    ASSERT_TRUE(variant && variant != m_Material);
    // The variant's name carries the stencil value and the name of the material it was made from.
    EXPECT_EQ(ToUTF8(variant.name()), "Stencil 1 (Base)");
    EXPECT_EQ(Property(variant, "_Stencil"), 1.0F);
    EXPECT_EQ(Property(variant, "_StencilComp"), 3.0F);
}

TEST_F(MaskableGraphicTest, TheStencilValueCountsMaskingAncestorsOnceEachUpToEight) {
    struct Case {
        int ancestors;
        bool doubleOnFirst;
        float stencil;
    };
    // Each masking ancestor adds one bit. Three of them give 1 + 2 + 4 = 7, and the doubled probe
    // on the outermost object must not make it 15. Nine would need a ninth bit, but the depth
    // stops at eight, so the value stays 255.
    for (const Case c : {Case{3, true, 7.0F}, Case{9, false, 255.0F}}) {
        GameObject parent = m_Canvas;
        for (int depth = 0; depth < c.ancestors; ++depth) {
            parent = Object("Level", parent);
            Mask(parent);
            if (depth == 0 && c.doubleOnFirst)
                Mask(parent);
        }
        EXPECT_EQ(Property(Drawn(Graphic(parent)), "_Stencil"), c.stencil) << c.ancestors << " masking ancestors";
    }
}

TEST_F(MaskableGraphicTest, ADisabledMaskIncludesTheGraphicButDoesNotCount) {
    const GameObject masked = Object("Masked", m_Canvas);
    // A mask that does not clip adds no depth, so the count stays zero and the graphic draws with
    // its own material, not a variant.
    Mask(masked, false);
    EXPECT_EQ(Drawn(Graphic(masked)), m_Material);
}

TEST_F(MaskableGraphicTest, GraphicsShareAVariantUntilTheLastOfThemLetsGo) {
    const GameObject masked = Object("Masked", m_Canvas);
    Mask(masked);
    PlainMaskable* first = Graphic(masked);
    PlainMaskable* second = Graphic(masked);
    const Material variant = Drawn(first);
    EXPECT_EQ(Drawn(second), variant);
    // Disabling a graphic gives up its use of the variant. The frame that follows lets any
    // deferred destruction happen, so the check sees the final state.
    ScriptBehaviour(first).enabled(false);
    m_Scene.RunFrame();
    EXPECT_TRUE(variant) << "the second graphic still draws with it";
    ScriptBehaviour(second).enabled(false);
    m_Scene.RunFrame();
    // The handle is still held here but turns false once the engine's object is gone.
    EXPECT_FALSE(variant) << "the last user destroyed it";
    ScriptBehaviour(second).enabled(true);
    EXPECT_NE(Drawn(second), m_Material) << "a new variant is made";
}

TEST_F(MaskableGraphicTest, AMaterialWithoutStencilPropertiesIsWarnedAboutAndDrawnUnclipped) {
    const GameObject masked = Object("Masked", m_Canvas);
    Mask(masked);
    PlainMaskable* graphic = Graphic(masked);
    // No script is set on this shader, so it has no stencil properties at all.
    Orvex::Shader* bare = static_cast<Orvex::Shader*>(
        Orvex::Object::Produce(Orvex::Shader::kClassID, 0, Orvex::kMemShader, Orvex::kCreateObjectDefault));
    const Material plain = Material::New(Shader(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(bare))));
    plain.name(String("Plain"));
    graphic->material(plain);
    // The capture has to begin before the material is asked for, since that is when the warning is
    // written.
    Orvex::ConsoleCapture console;
    EXPECT_EQ(Drawn(graphic), plain);
    EXPECT_NE(console.GetText().find("Material Plain doesn't have stencil properties"), std::string::npos);
    Object::DestroyImmediate(plain);
    Orvex::DestroySingleObject(bare);
}

TEST_F(MaskableGraphicTest, AMaskWithAGraphicClipsWhatIsBelowItAndHidesItsOwnColourWhenAsked) {
    const GameObject outer = Object("Outer", m_Canvas);
    PlainMaskable* outerGraphic = GraphicOn(outer);
    UI::Mask* mask = AddMask(outer);
    EXPECT_TRUE(mask->MaskEnabled());
    // With no mask above it, the outer graphic still gets a material of its own from the mask on
    // the same object.
    const Material own = Drawn(outerGraphic);
    EXPECT_EQ(ToUTF8(own.name()), "Mask  (Base)");
    EXPECT_EQ(Property(own, "_ColorMask"), 15.0F);
    // The change takes effect at the next read: the colour mask drops from 15 to 0, so the mask's
    // own graphic writes no colour.
    mask->showMaskGraphic(false);
    EXPECT_EQ(Property(Drawn(outerGraphic), "_ColorMask"), 0.0F);

    const GameObject inner = Object("Inner", outer);
    GraphicOn(inner);
    AddMask(inner);
    PlainMaskable* first = Graphic(inner);
    PlainMaskable* second = Graphic(inner);
    const Material variant = Drawn(first);
    // The two masks give 1 + 2 = 3.
    EXPECT_EQ(ToUTF8(variant.name()), "Stencil 3 (Base)") << "under two masks";
    EXPECT_EQ(Drawn(second), variant) << "one variant for both";

    // Only the inner mask is left, so the value falls from 3 to 1. No frame runs before the check,
    // so the graphics below must learn of the change at once.
    ScriptBehaviour(mask).enabled(false);
    EXPECT_FALSE(mask->MaskEnabled());
    EXPECT_EQ(ToUTF8(Drawn(first).name()), "Stencil 1 (Base)") << "the disabled mask told the graphics below";
}

TEST_F(MaskableGraphicTest, AMaskWithoutAGraphicIsNotEnabled) {
    const GameObject masked = Object("Masked", m_Canvas);
    UI::Mask* mask = AddMask(masked);
    // The component itself is enabled, but with no graphic on its object it reports no masking,
    // and a graphic below it keeps its plain material.
    EXPECT_FALSE(mask->MaskEnabled());
    EXPECT_EQ(Drawn(Graphic(masked)), m_Material);
}

} // namespace
} // namespace OrvexEngine::UI
