// Runtime/AssetBundles/Tests/AnimatorControllerBundleTests.cpp
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Tests/ControllerClassRegistration.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Core/Utilities/EngineString.h"

#include <gtest/gtest.h>

#include <new>

namespace Orvex {
namespace {

class AnimatorControllerBundleTest : private AnimatorControllerClassRegistration, public AssetBundleTest {
protected:
    ~AnimatorControllerBundleTest() override {
        for (AnimatorController* controller : m_Controllers)
            DestroySingleObject(controller);
    }

    // A controller of one layer that plays the state machine of the index (none when past them).
    AnimatorController& MakeController(const char* name, uint32_t stateMachineIndex) {
        auto* controller = static_cast<AnimatorController*>(
            Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        controller->SetName(name);
        controller->GetTOS().emplace(7u, EngineString("Speed"));
        ControllerConstant& constant = *controller->EditControllerConstant();
        kinvar::memory::ChainedAllocator& allocator = controller->GetConstantAllocator();
        auto* layer = new (allocator.Allocate(sizeof(LayerConstant), 4)) LayerConstant();
        layer->m_StateMachineIndex = stateMachineIndex;
        auto* layers = new (allocator.Allocate(sizeof(OffsetPtr<LayerConstant>), 4)) OffsetPtr<LayerConstant>();
        layers->Set(layer);
        constant.m_LayerArray.size = 1;
        constant.m_LayerArray.data.Set(layers);
        m_Controllers.push_back(controller);
        return *controller;
    }

    AnimatorController* Loaded(AssetBundle& bundle, const char* name) {
        return PPtr<AnimatorController>::Resolve(bundle.GetPathRange(name).first->second.assetInstanceID);
    }

    std::vector<AnimatorController*> m_Controllers;
};

TEST_F(AnimatorControllerBundleTest, ControllersLoadFromABundleAndAMalformedOneIsRefusedWithOneError) {
    AssetBundleBuilder builder("CAB-controllers");
    builder.AddAsset("menu", MakeController("Menu", LayerConstant::kNoStateMachine));
    builder.AddAsset("broken", MakeController("Broken", 4));
    ClearReports();
    AssetBundle* bundle = LoadAssetBundleFromStream(FinishedStream(builder.WriteContainer(true)), "http://host/c", true);
    ASSERT_NE(bundle, nullptr);

    AnimatorController* menu = Loaded(*bundle, "menu");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetControllerConstant(), nullptr);
    EXPECT_EQ(menu->GetControllerConstant()->m_LayerArray.size, 1u);
    EXPECT_EQ(menu->StringFromID(7), "Speed");
    ASSERT_NE(menu->GetClipSet(), nullptr);

    AnimatorController* broken = Loaded(*bundle, "broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetControllerConstant(), nullptr);
    EXPECT_EQ(broken->GetClipSet(), nullptr);
    EXPECT_EQ(CountReports("malformed constant"), 1u);
    EXPECT_EQ(CountReports("\"Broken\""), 1u);
    UnloadAssetBundle(*bundle, true);
}

} // namespace
} // namespace Orvex
