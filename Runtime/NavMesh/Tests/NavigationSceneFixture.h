// Runtime/NavMesh/Tests/NavigationSceneFixture.h
#pragma once
// A scene for the navigation components' tests: the manager, scene settings naming 2 x 2-tile grid
// navmeshes of 8 units a tile, and a stepped clock of 0.05 s frames driving the navigation hook.
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/Tests/NavMeshTestObjects.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {

struct NavigationSceneFixture : testing::Test {
    void SetUp() override {
        EnsureNavMeshTestClasses();
        manager = GetNavMeshManager();
        ASSERT_NE(manager, nullptr);
        settings = static_cast<NavMeshSettings*>(
            Object::Produce(NavMeshSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time = std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault);
        time->SetFixedDeltaTime(0.05f);
        time->SetSteppedFrames(true);
        SetManagerInContext(kTimeManagerSlot, time.get());
        SetManagerInContext(kNavMeshSettingsSlot, settings);
    }
    void TearDown() override {
        for (GameObject* object : objects)
            DestroyObjectHighLevel(object, true);
        SetManagerInContext(kNavMeshSettingsSlot, nullptr);
        DestroySingleObject(settings);
        for (NavMesh* asset : assets)
            DestroySingleObject(asset);
        SetManagerInContext(kTimeManagerSlot, nullptr);
    }
    NavMesh* newAsset() {
        assets.push_back(NewNavMeshAsset(MakeGridMeshSet(2, 2, 4, 8.0f)));
        return assets.back();
    }
    void loadScene(const NavMesh* asset) {
        settings->SetNavMesh(asset);
        settings->OnLoaded(0);
    }
    void frame() {
        time->Update();
        CallPlayerLoopHook(GetPlayerLoopHooks().navigationUpdate);
    }

    // An active game object with a transform at `position`, destroyed after the test.
    GameObject* addObject(const Vector3f& position) {
        const char* const components[] = {"Transform", nullptr};
        GameObject* object = CreateGameObjectWithComponents("Navigator", components);
        object->GetTransformComponent()->SetPosition(position);
        objects.push_back(object);
        return object;
    }

    // A component of class T on a new object at `position` scaled by `scale`.
    template <class T>
    T* addComponent(const Vector3f& position, const Vector3f& scale = Vector3f(1.0f, 1.0f, 1.0f)) {
        GameObject* object = addObject(position);
        object->GetTransformComponent()->SetLocalScale(scale);
        std::string error;
        auto* component = static_cast<T*>(object->ProduceAndAttachComponent(T::kClassID, error));
        EXPECT_NE(component, nullptr) << error;
        return component;
    }

    NavMeshManager* manager = nullptr;
    NavMeshSettings* settings = nullptr;
    std::unique_ptr<TimeManager> time;
    std::vector<NavMesh*> assets;
    std::vector<GameObject*> objects;
};


} // namespace Orvex
