// Runtime/UI/Layout/Tests/CanvasScalerTests.cpp
// A root canvas's scaler matches the screen to a design resolution between width and height on a
// log scale, or scales by the screen's density; a factor that would collapse the canvas is refused.
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Layout/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace OrvexEngine::UI {
namespace {

// A screen of the test's size and density.
struct TestScreen : Orvex::ScreenManager {
    // Width and density can be changed in the middle of a test; the height stays at 600.
    int32_t width = 1600;
    float dpi = 326.0F;
    int32_t GetWidth() const override { return width; }
    int32_t GetHeight() const override { return 600; }
    float GetDPI() const override { return dpi; }
};

class CanvasScalerTest : public testing::Test {
protected:
    // The screen is installed before the canvas and its scaler exist, so the scaler never sees
    // another one. The render mode is set on the native object behind the wrapper, also before the
    // scaler is added.
    CanvasScalerTest() : m_Scene(Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName}) {
        Orvex::SetScreenManager(&m_Screen);
        const GameObject object = ScriptBehaviour(m_Scene.AddObject("Canvas", {"Plain"})).gameObject();
        object.AddComponent<RectTransform>();
        m_Canvas = object.AddComponent<Canvas>();
        static_cast<Orvex::UI::Canvas*>(Orvex::ScriptingObjectToObject(Orvex::AsScripting(m_Canvas.ToManagedObject()),
                                                                       Orvex::UI::Canvas::kClassID))
            ->SetRenderMode(Orvex::UI::Canvas::kScreenSpaceOverlay);
        m_Scaler = object.AddComponent<CanvasScaler>();
    }
    // Runs before the members are destroyed, so the global pointer is dropped while m_Screen is
    // still alive.
    ~CanvasScalerTest() override { Orvex::SetScreenManager(nullptr); }

    // Updates the scaler by hand, without waiting for a frame, and reads the factor back from the
    // canvas, so the tests check what was applied and not just what was computed.
    float Scale() {
        m_Scaler->Update();
        return m_Canvas.scaleFactor();
    }

    TestScreen m_Screen;
    Game::KitScene m_Scene;
    Canvas m_Canvas;
    CanvasScaler* m_Scaler = nullptr;
};

// At 1600 by 600 the expected width ratio is 2 and the height ratio 1. Halfway on the log scale
// lies between log2(2) = 1 and log2(1) = 0, so the factor is 2 to the power 0.5, about 1.414,
// where a plain average would give 1.5. Expand takes the smaller ratio, 1, and Shrink the larger,
// 2.
TEST_F(CanvasScalerTest, TheScreenSizeIsMatchedOnALogScaleOrByTheSmallerOrLargerRatio) {
    m_Scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float scale;
    };
    using Mode = CanvasScaler::ScreenMatchMode;
    const Case cases[] = {{Mode::MatchWidthOrHeight, 0.0F, 2.0F},
                          {Mode::MatchWidthOrHeight, 1.0F, 1.0F},
                          {Mode::MatchWidthOrHeight, 0.5F, std::sqrt(2.0F)},
                          {Mode::Expand, 0.0F, 1.0F},
                          {Mode::Shrink, 0.0F, 2.0F}};
    for (const Case& c : cases) {
        m_Scaler->screenMatchMode(c.mode);
        m_Scaler->m_MatchWidthOrHeight = c.match;
        EXPECT_FLOAT_EQ(Scale(), c.scale) << static_cast<int>(c.mode) << " at " << c.match;
    }
}

// A density of 326 gives 326 / 72, about 4.53. A reported density of 0 would give a factor of 0,
// so the fallback of 96 is used and the factor is about 1.33.
TEST_F(CanvasScalerTest, APhysicalSizeScalesByTheDensityOrItsFallback) {
    m_Scaler->uiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
    EXPECT_FLOAT_EQ(Scale(), 326.0F / 72.0F);
    EXPECT_FLOAT_EQ(m_Canvas.referencePixelsPerUnit(), 75.0F);
    m_Screen.dpi = 0.0F;
    EXPECT_FLOAT_EQ(Scale(), 96.0F / 72.0F);
}

TEST_F(CanvasScalerTest, AFactorThatIsNotFiniteAndPositiveKeepsThePreviousOne) {
    m_Scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Moves the factor away from the canvas's default of 1, so that keeping the previous value can
    // be told apart from a reset.
    EXPECT_FLOAT_EQ(Scale(), 2.0F);
    // The width ratio becomes 0, and its logarithm is not finite.
    m_Screen.width = 0;
    EXPECT_FLOAT_EQ(Scale(), 2.0F) << "a zero-width screen";
    // Written straight to the stored field, because the setter takes the enum.
    m_Scaler->m_ScreenMatchMode = 7;
    EXPECT_FLOAT_EQ(Scale(), 2.0F) << "no match mode";
}

TEST_F(CanvasScalerTest, DisablingPutsTheCanvasBackToItsDefaults) {
    m_Scaler->uiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
    // Applies the density first, so the canvas holds about 4.53 and 75 before the scaler is
    // disabled. Without this step the defaults checked below could simply be values that had never
    // changed.
    Scale();
    ScriptBehaviour(m_Scaler).enabled(false);
    EXPECT_EQ(m_Canvas.scaleFactor(), 1.0F);
    EXPECT_EQ(m_Canvas.referencePixelsPerUnit(), 100.0F);
}

} // namespace
} // namespace OrvexEngine::UI
