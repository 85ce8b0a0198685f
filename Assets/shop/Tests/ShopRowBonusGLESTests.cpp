// Assets/shop/Tests/ShopRowBonusGLESTests.cpp
// A gem-shop row's bonus label drawn by the real OpenGL ES 2.0 device on Mesa (headless): a bonus
// over a count reads in its green colour tag, and one over a count of 0 draws no text at all.
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/shop/ShopTexts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/Tests/UIFrameCamera.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace shop_row_gles_tests {

using Orvex::GLESTestPixel;
using OrvexEngine::GameObject;

constexpr int32_t kSize = 64;
using UITests::kUILayer;

// The grid font over an all-white texture, so that each glyph shows its label's colour.
class WhiteGlyphSource : public UITests::GridGlyphSource {
public:
    OrvexEngine::Material GetMaterial() const override { return m_Material.Get(); }
    ManagedRef<OrvexEngine::Material> m_Material;
};

struct ShopRegistered {
    ShopRegistered() { RegisterShopScripts(); }
};

class ShopRowBonusGLES : public Orvex::GLES2ScreenTest, protected ShopRegistered {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kSize);
        m_Frame = std::make_unique<UITests::UIFrameCamera>(kSize, 0.0f, 0.0f);
        m_Scene = std::make_unique<KitScene>(
            kShopAssemblyName, "",
            std::initializer_list<const char*>{kUIAssemblyName, kStartupAssemblyName,
                                               kRaceResultsAssemblyName, kUICommonAssemblyName});
        m_Shader = std::make_unique<UITests::UITestShader>();
        const OrvexEngine::Texture2D white = OrvexEngine::Texture2D::New(16, 16);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                white.SetPixel(x, y, {1, 1, 1, 1});
        white.Apply();
        const OrvexEngine::Material material = OrvexEngine::Material::New(m_Shader->GetShader());
        material.mainTexture(white);
        m_Font.m_Material.Reset(material);
        UIGlyphSource::Install(&m_Font);
        MakeRow();
    }

    void TearDown() override {
        // The camera goes before the scene, which would take it with every other object.
        m_Frame.reset();
        UIGlyphSource::Install(nullptr);
        OrvexEngine::Object::DestroyImmediate(m_Font.m_Material.Get().mainTexture());
        OrvexEngine::Object::DestroyImmediate(m_Font.m_Material.Get());
        m_Font.m_Material.Reset();
        m_Scene.reset();
        m_Shader.reset();
        TearDownScreen();
    }

    // The row's bonus label in white as the row's layout has it, its left edge 4 left of the
    // camera's centre and its top 10 above, so that its first glyph, 8 by 16, covers the centre.
    void MakeRow() {
        GameObject row("ShopItem");
        row.layer(kUILayer);
        row.AddComponent<UIPanel>();
        GameObject bonus("Label-Bonus");
        bonus.layer(kUILayer);
        bonus.transform().SetParent(row.transform(), false);
        bonus.transform().localPosition({46, 0, 0});
        m_Label = bonus.AddComponent<UILabel>();
        m_Label->width = 100;
        m_Label->height = 20;
        m_Label->fontSize = 16;
    }

    void DrawFrame() {
        m_Frame->DrawFrame(*m_Scene);
        m_Device->SetRenderTargets(m_BackColor, nullptr);
    }

    std::unique_ptr<UITests::UIFrameCamera> m_Frame;
    std::unique_ptr<KitScene> m_Scene;
    std::unique_ptr<UITests::UITestShader> m_Shader;
    WhiteGlyphSource m_Font;
    UILabel* m_Label = nullptr;
};

TEST_F(ShopRowBonusGLES, TheBonusReadsInGreenOverItsCountAndDrawsNothingOverNone) {
    struct Case {
        int32_t bonusCount;
        int32_t buyCount;
        GLESTestPixel centre;
        const char* what;
    };
    const Case cases[] = {
        {15, 100, {0, 255, 0, 255}, "15 over 100 in green"},
        {1, 3, {0, 255, 0, 255}, "1 over 3 in green"},
        {0, 100, {0, 0, 0, 255}, "no bonus, no text"},
        {5, 0, {0, 0, 0, 255}, "a bonus over a count of 0, no text"},
    };
    for (const Case& c : cases) {
        m_Label->text = Orvex::ManagedStringFromUTF8(ShopTexts::RowBonus(c.bonusCount, c.buyCount).c_str());
        DrawFrame();
        m_Frame->ExpectPixel(0, 2, c.centre, c.what);
    }
    EXPECT_EQ(Orvex::GetGLError(), 0u);
}

} // namespace shop_row_gles_tests
} // namespace Game
