// Scripts find the main camera, reorder cameras by depth, set their view and convert points between
// world, screen and viewport through OrvexEngine.Camera.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/SceneQueries.h"
#include "Runtime/ScriptBindings/Tests/GameObjectTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace CameraBindingsTests {
namespace {

class CameraBindingsTest : public GameObjectTestScene {
protected:
    Camera* MakeCamera(const char* name, bool mainTag = false) {
        GameObject* gameObject = Make(name, {"Transform", "Camera"});
        if (mainTag)
            gameObject->SetTag(kMainCameraTag);
        return static_cast<Camera*>(gameObject->QueryComponentExactType(Camera::kClassID));
    }
    ManagedObject* Main() const {
        const ScriptResult main = CallStatic("Camera", "get_main", {});
        EXPECT_EQ(main.exception, nullptr);
        return main.value;
    }
};

TEST_F(CameraBindingsTest, MainIsTheFirstCameraTaggedMainCameraOrNull) {
    EXPECT_EQ(Main(), nullptr);
    MakeCamera("Untagged");
    Camera* first = MakeCamera("First", true);
    MakeCamera("Second", true);
    EXPECT_EQ(Main(), WrapperOf(first));
}

TEST_F(CameraBindingsTest, ANewDepthReordersTheCamera) {
    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    ASSERT_EQ(GetRenderManager().GetOnscreenCameras(), (RenderManager::CameraList{a, b}));
    float depth = 2.0f;
    ASSERT_EQ(Call(WrapperOf(a), "set_depth", {&depth}).exception, nullptr);
    EXPECT_EQ(Call(WrapperOf(a), "get_depth", {}).As<float>(), 2.0f);
    EXPECT_EQ(GetRenderManager().GetOnscreenCameras(), (RenderManager::CameraList{b, a}));
}

TEST_F(CameraBindingsTest, SettersPassTheirValueUncheckedAndIsOrthoGraphicIsOrthographic) {
    Camera* camera = MakeCamera("Eye");
    ManagedObject* self = WrapperOf(camera);
    float nearPlane = -1.0f;
    int32_t mask = -1;
    int32_t flags = 2;
    bool orthographic = true;
    ColorLayout background{2.0f, 0.25f, -1.0f, 0.5f};
    ASSERT_EQ(Call(self, "set_nearClipPlane", {&nearPlane}).exception, nullptr);
    ASSERT_EQ(Call(self, "set_cullingMask", {&mask}).exception, nullptr);
    ASSERT_EQ(Call(self, "set_clearFlags", {&flags}).exception, nullptr);
    ASSERT_EQ(Call(self, "set_isOrthoGraphic", {&orthographic}).exception, nullptr);
    ASSERT_EQ(Call(self, "set_backgroundColor", {&background}).exception, nullptr);
    EXPECT_EQ(camera->GetNear(), -1.0f);
    EXPECT_EQ(camera->GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(camera->GetClearFlags(), static_cast<uint32_t>(Camera::kClearSolidColor));
    EXPECT_TRUE(camera->GetOrthographic());
    EXPECT_TRUE(Call(self, "get_orthographic", {}).As<bool>());
    const ColorLayout read = Call(self, "get_backgroundColor", {}).As<ColorLayout>();
    EXPECT_EQ((std::vector<float>{read.r, read.g, read.b, read.a}),
              (std::vector<float>{2.0f, 0.25f, -1.0f, 0.5f}));
    orthographic = false;
    ASSERT_EQ(Call(self, "set_orthographic", {&orthographic}).exception, nullptr);
    EXPECT_FALSE(Call(self, "get_isOrthoGraphic", {}).As<bool>());
}

TEST_F(CameraBindingsTest, ModesMasksAndRectangleAreStoredAsGiven) {
    Camera* camera = MakeCamera("Eye");
    ManagedObject* self = WrapperOf(camera);
    int32_t eventMask = 0x100;
    int32_t sortMode = 2;
    int32_t depthMode = 7;
    RectLayout rect{0.5f, 0.0f, 0.5f, 1.0f};
    ASSERT_EQ(Call(self, "set_eventMask", {&eventMask}).exception, nullptr);
    ASSERT_EQ(Call(self, "set_transparencySortMode", {&sortMode}).exception, nullptr);
    ASSERT_EQ(Call(self, "set_depthTextureMode", {&depthMode}).exception, nullptr);
    ASSERT_EQ(Call(self, "set_rect", {&rect}).exception, nullptr);
    EXPECT_EQ(Call(self, "get_eventMask", {}).As<int32_t>(), 0x100);
    EXPECT_EQ(camera->GetTransparencySortMode(), 2);
    EXPECT_EQ(Call(self, "get_depthTextureMode", {}).As<int32_t>(), 7);
    const RectLayout read = Call(self, "get_rect", {}).As<RectLayout>();
    EXPECT_EQ((std::vector<float>{read.x, read.y, read.width, read.height}),
              (std::vector<float>{0.5f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(camera->GetNormalizedViewportRect(), (Rectf{0.5f, 0.0f, 0.5f, 1.0f}));
}

// A 200 x 100 window; the camera sits at the origin looking down +z.
class CameraConversionsTest : public CameraBindingsTest {
protected:
    CameraConversionsTest() {
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 200.0f, 100.0f});
        m_Self = WrapperOf(MakeCamera("Eye"));
    }
    ~CameraConversionsTest() override {
        GetRenderManager().SetWindowRect(Rectf{});
        InstallModuleInterface<RenderLoopServices>(nullptr);
    }
    std::vector<float> Convert(const char* method, Vector3Layout point) const {
        const Vector3Layout v = Call(m_Self, method, {&point}).As<Vector3Layout>();
        return {v.x, v.y, v.z};
    }
    ManagedObject* m_Self = nullptr;
};

TEST_F(CameraConversionsTest, PointsConvertBetweenWorldScreenAndViewport) {
    struct Case {
        const char* method;
        Vector3Layout point;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"WorldToScreenPoint", {0.0f, 0.0f, 10.0f}, {100.0f, 50.0f, 10.0f}},
        {"WorldToScreenPoint", {0.0f, 0.0f, -10.0f}, {100.0f, 50.0f, -10.0f}},
        // On the camera's plane: clip w is 0.
        {"WorldToScreenPoint", {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"ScreenToWorldPoint", {100.0f, 50.0f, 10.0f}, {0.0f, 0.0f, 10.0f}},
        {"ScreenToViewportPoint", {50.0f, 25.0f, 7.0f}, {0.25f, 0.25f, 7.0f}},
        {"ViewportToWorldPoint", {0.5f, 0.5f, 4.0f}, {0.0f, 0.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const std::vector<float> got = Convert(c.method, c.point);
        for (size_t axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(got[axis], c.expected[axis], 1e-3f) << "axis " << axis;
    }
}

TEST_F(CameraConversionsTest, AScreenPointGoesBackToTheWorldPointItCameFrom) {
    const std::vector<float> screen = Convert("WorldToScreenPoint", {3.0f, -2.0f, 20.0f});
    const std::vector<float> world = Convert("ScreenToWorldPoint", {screen[0], screen[1], screen[2]});
    EXPECT_NEAR(world[0], 3.0f, 1e-3f);
    EXPECT_NEAR(world[1], -2.0f, 1e-3f);
    EXPECT_NEAR(world[2], 20.0f, 1e-3f);
}

} // namespace
} // namespace CameraBindingsTests
} // namespace Orvex
