// The splash logo's fit and fade on sized screens, and the title's build line, under the kit's
// stepped clock.
#include "Assets/kit/Tests/GUIEvents.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/startup/BuildVersion.h"
#include "Assets/startup/OrthographyCamSetting.h"
#include "Assets/startup/SplashLoading.h"
#include "Assets/startup/SplashSceneController.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/Platform/Screen/ScreenManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace Game {
namespace {

// Reports whatever its fields hold at the moment of the call, so a test can change the screen
// between two objects. The size and density are zero until a test sets them.
class SplashScreen : public Orvex::ScreenManager {
public:
    int32_t GetWidth() const override { return width; }
    int32_t GetHeight() const override { return height; }
    float GetDPI() const override { return dpi; }

    int32_t width = 0;
    int32_t height = 0;
    float dpi = 0.0f;
};

class SplashTest : public testing::Test {
protected:
    // The constructor body runs after the members are built and the destructor body before they
    // go, so the scene is built and torn down with this screen not installed. Clearing the pointer
    // keeps the engine from holding the address of a dead member.
    SplashTest() { Orvex::SetScreenManager(&m_Screen); }
    ~SplashTest() override { Orvex::SetScreenManager(nullptr); }

    // The screen is set before the object is added because the fit is already worked out when
    // AddObject returns: the callers read the rectangle without running a frame.
    SplashLoading& Logo(int32_t width, int32_t height, float dpi) {
        m_Screen.width = width;
        m_Screen.height = height;
        m_Screen.dpi = dpi;
        return *reinterpret_cast<SplashLoading*>(m_Scene.AddObject("Logo", {"SplashLoading"}));
    }

    SplashScreen m_Screen;
    KitScene m_Scene{kStartupAssemblyName, "", {kUIAssemblyName}};
    GUIEvents m_Gui;
};

TEST_F(SplashTest, AnOrthographicCameraShowsOneUnitPerPixelAndItsSettingGoes) {
    // An odd height shows that the half is kept: 641 / 2 = 320.5, half the view's height at one
    // unit per pixel. The width stays 0 and plays no part.
    m_Screen.height = 641;
    OrvexEngine::GameObject object("Camera");
    const OrvexEngine::Camera camera = object.AddComponent<OrvexEngine::Camera>();
    object.AddComponent<OrthographyCamSetting>();
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 320.5f);
    m_Scene.RunFrame();
    EXPECT_EQ(object.GetComponent<OrthographyCamSetting>(), nullptr);
    OrvexEngine::Object::DestroyImmediate(object);
}

// The logo is centred in what is left over. At 1136 x 640 it keeps 960 x 640, so x = (1136 - 960)
// / 2 = 88. At 480 x 320 the width limits it: the height is 0.66 x 480 = 316.8 and y = (320 -
// 316.8) / 2 = 1.6. At 2048 x 600 the height limits it: the width is 1.5 x 600 = 900 and x = 574.
TEST_F(SplashTest, TheLogoIsFittedToTheScreenClassWithoutScalingUp) {
    struct Case {
        int32_t width, height;
        float dpi;
        bool hd;
        float x, y, w, h;
    };
    const Case cases[] = {
        {1136, 640, 326.0f, false, 88.0f, 0.0f, 960.0f, 640.0f},
        {2048, 1536, 264.0f, true, 0.0f, 0.0f, 2048.0f, 1536.0f},
        {480, 320, 326.0f, false, 0.0f, 1.6f, 480.0f, 316.8f},
        // A density of 0 is a phone whatever its size; the height falls shorter here. The rectangle is
        // worked in single precision (0.66 x 480 is not 316.8 exactly).
        {2048, 600, 0.0f, false, 574.0f, 0.0f, 900.0f, 600.0f},
    };
    for (const Case& c : cases) {
        const SplashLoading& logo = Logo(c.width, c.height, c.dpi);
        EXPECT_EQ(logo._isHD, c.hd) << c.width;
        EXPECT_NEAR(logo._x, c.x, 1e-4f) << c.width;
        EXPECT_NEAR(logo._y, c.y, 1e-4f) << c.width;
        EXPECT_NEAR(logo._w, c.w, 1e-4f) << c.width;
        EXPECT_NEAR(logo._h, c.h, 1e-4f) << c.width;
    }
}

TEST_F(SplashTest, TheLogoFadesInHoldsAndFadesOut) {
    SplashLoading& logo = Logo(960, 640, 326.0f);
    EXPECT_EQ(logo._guiColor.a, 0.0f);
    EXPECT_EQ(logo._guiColor.r, 255.0f);
    // The GUI's tint after each frame's layout event, which draws nothing.
    std::vector<float> alphas;
    // A zero ends the run only once more than eight values are recorded, so a zero before the
    // fade-in could not end it early. The cap of 40 stops a logo that does not fade out, and the
    // checks below then fail.
    for (int frame = 0; frame < 40 && !(alphas.size() > 8 && alphas.back() == 0.0f); ++frame) {
        m_Scene.RunFrame();
        m_Gui.Send(Orvex::InputEvent::kLayout);
        alphas.push_back(Orvex::GetGUIState().m_Color.a);
    }
    // Six frames in, the held full alpha over the 0.2 s hold, then down by a fifth a frame.
    std::vector<float> steps;
    // Neighbouring equal values become one, so 0.8, 1, 1, 1, 0.8 gives 0.8, 1, 0.8. The length of
    // the hold drops out, while the way down stays apart from the way up.
    for (float alpha : alphas)
        if (steps.empty() || steps.back() != alpha)
            steps.push_back(alpha);
    const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    // Stops the test here on a wrong count, since the loop below indexes both lists by the
    // expected length.
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(steps[i], expected[i]) << i;
    EXPECT_TRUE(logo._once);
}

TEST_F(SplashTest, OneSplashPictureStaysUntilItIsDestroyed) {
    auto* first = reinterpret_cast<SplashSceneController*>(m_Scene.AddObject("Splash", {"SplashSceneController"}));
    m_Scene.AddObject("Second splash", {"SplashSceneController"});
    // Both objects exist before this frame, which completes the removal of the second. The first
    // must still be the instance afterwards.
    m_Scene.RunFrame();
    EXPECT_EQ(SplashSceneController::instance(), first);
    EXPECT_FALSE(OrvexEngine::GameObject::Find("Second splash")) << "a later one removes itself";
    // The removal is checked after another frame, and the pointer to the first controller is not
    // used again.
    first->DestroySplash();
    m_Scene.RunFrame();
    EXPECT_EQ(SplashSceneController::instance(), nullptr);
    EXPECT_FALSE(OrvexEngine::GameObject::Find("Splash"));
}

TEST_F(SplashTest, TheBuildLineEndsAfterTheSpaceUntilAServerIsNamed) {
    OrvexEngine::GameObject object("BuildVersion");
    auto* label = object.AddComponent<UILabel>();
    auto* build = object.AddComponent<BuildVersion>();
    // Called directly, with no frame run. The label gets the caption and the version together,
    // while the version field holds the part after the caption; both keep the trailing space.
    build->ShowVersion();
    EXPECT_EQ(Orvex::ManagedStringToUTF8(label->text), "Build Version : 1.6.5(80) ");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(build->version), "1.6.5(80) ");
}

} // namespace
} // namespace Game
