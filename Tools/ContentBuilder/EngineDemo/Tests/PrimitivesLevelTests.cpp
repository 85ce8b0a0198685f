// The primitives corner, written by the content builder and loaded back as a level file: its sun's
// flare shows to the corner's camera at once, and fades out once a box stands between them, as the
// flare's ray meets the box in the physics scene.
#include "Tools/ContentBuilder/EngineDemo/PrimitivesLevel.h"

#include "Game/DemoLevelLayout.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Tools/ContentBuilder/EngineDemo/Tests/PlayedLevelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace Orvex {
namespace {

// Every object the corner writes: its shader, floor, dropper, camera, flare and sun.
constexpr int32_t kPrimitivesObjectCount = 24;
constexpr float kFrame = 0.1f;

class PrimitivesLevelTest : public PlayedLevelTest {
protected:
    PrimitivesLevelTest() : PlayedLevelTest(kPrimitivesObjectCount) {
        SetManagerInContext(kScriptMapperSlot, &m_Mapper);
        // The screen the corner's camera takes its viewport from.
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 750.0f, 1334.0f});
    }
    ~PrimitivesLevelTest() override {
        // The game objects with their components, then the assets they used.
        for (int32_t pathID = kPrimitivesObjectCount; pathID >= 1; --pathID)
            if (auto* gameObject = dynamic_cast<GameObject*>(Find(pathID)))
                DestroyObjectHighLevel(gameObject, true);
        for (int32_t pathID = kPrimitivesObjectCount; pathID >= 1; --pathID)
            if (Object* asset = Find(pathID))
                DestroySingleObject(asset);
        GetRenderManager().SetWindowRect(Rectf{});
        InstallModuleInterface<RenderLoopServices>(nullptr);
        SetManagerInContext(kScriptMapperSlot, nullptr);
    }

    template <class T>
    T* FindLoaded() {
        for (int32_t pathID = 1; pathID <= kPrimitivesObjectCount; ++pathID)
            if (auto* found = dynamic_cast<T*>(Find(pathID)))
                return found;
        return nullptr;
    }

    ScriptMapper m_Mapper{kMemManager, kCreateObjectDefault};
};

TEST_F(PrimitivesLevelTest, TheSunsFlareShowsAtOnceAndFadesOutBehindABox) {
    {
        PrimitivesLevel level;
        ASSERT_TRUE(level.Build());
        ASSERT_EQ(level.GetObjects().Get().size(), size_t(kPrimitivesObjectCount));
        ASSERT_TRUE(level.GetObjects().Write(GetLevelPath()));
    }
    Load();
    Camera* camera = FindLoaded<Camera>();
    LensFlare* lensFlare = FindLoaded<LensFlare>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(lensFlare, nullptr);
    const auto fade = [&] {
        GetFlareManager().UpdateVisibility(*camera, kFrame);
        const std::vector<float>* fades = GetFlareManager().GetFades(camera->GetInstanceID());
        return fades != nullptr ? fades->at(static_cast<size_t>(lensFlare->GetFlareHandle())) : -1.0f;
    };
    EXPECT_EQ(fade(), 1.0f) << "nothing between the camera and the sun";

    // A box on the line from the camera towards where the sun stands.
    const float radians = 3.14159265f / 180.0f;
    const float elevation = kPrimitivesSunElevation * radians;
    const float yaw = kPrimitivesSunYaw * radians;
    const Vector3f towardsSun(std::sin(yaw) * std::cos(elevation), std::sin(elevation), std::cos(yaw) * std::cos(elevation));
    const Vector3f eye = camera->GetPosition();
    auto* blocker = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::string error;
    auto* transform = static_cast<Transform*>(blocker->ProduceAndAttachComponent(Transform::kClassID, error));
    auto* box = static_cast<BoxCollider*>(blocker->ProduceAndAttachComponent(BoxCollider::kClassID, error));
    ASSERT_NE(box, nullptr) << error;
    transform->SetPosition(eye + towardsSun * 5.0f);
    box->SetSize(Vector3f(2.0f, 2.0f, 2.0f));
    blocker->Activate();
    Step(1);
    EXPECT_EQ(fade(), 0.0f) << "the box hides the sun";
    DestroyObjectHighLevel(blocker, true);
}

} // namespace
} // namespace Orvex
