// Scripts find the main camera, reorder cameras by depth and set their view through OrvexEngine.Camera.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/SceneQueries.h"
#include "Runtime/ScriptBindings/Tests/GameObjectTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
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

} // namespace
} // namespace Orvex
