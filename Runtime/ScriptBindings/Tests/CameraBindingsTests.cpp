// Scripts find the main camera and reorder cameras by depth through OrvexEngine.Camera.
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

} // namespace
} // namespace Orvex
