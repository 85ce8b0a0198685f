// Runtime/UI/EventSystems/Tests/PhysicsScene.h
#pragma once
// A physics world on Bullet for the raycasters' tests, with unit boxes placed where asked.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace OrvexEngine::EventSystems {

class PhysicsScene {
public:
    PhysicsScene() : m_Physics(std::make_unique<Orvex::PhysicsManager>(Orvex::kMemManager, Orvex::kCreateObjectDefault)) {
        Orvex::InitializePhysics();
        Orvex::SetManagerInContext(Orvex::kPhysicsManagerSlot, m_Physics.get());
    }
    // The boxes a kit scene has not destroyed already.
    ~PhysicsScene() {
        for (int32_t id : m_Boxes) {
            if (Orvex::GameObject* box = Orvex::PPtr<Orvex::GameObject>::Resolve(id))
                Orvex::DestroyObjectHighLevel(box, true);
        }
        Orvex::SetManagerInContext(Orvex::kPhysicsManagerSlot, nullptr);
        m_Physics.reset();
        Orvex::CleanupPhysics();
    }
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // A unit box at (0, 0, z); the collider comes after the place and layer, so the physics world
    // takes it there.
    void Box(const char* name, float z, int32_t layer = 0) {
        const char* const components[] = {"Transform", nullptr};
        Orvex::GameObject* box = Orvex::CreateGameObjectWithComponents(name, components);
        m_Boxes.push_back(box->GetInstanceID());
        const GameObject object = GameObject::FromManagedReference(
            reinterpret_cast<Orvex::ManagedObject*>(Orvex::GetOrCreateScriptingObject(box)));
        object.transform().position({0.0F, 0.0F, z});
        object.layer(layer);
        std::string error;
        EXPECT_NE(Orvex::AddComponentByName(*box, "BoxCollider", error), nullptr) << error;
    }

private:
    std::unique_ptr<Orvex::PhysicsManager> m_Physics;
    std::vector<int32_t> m_Boxes;
};

} // namespace OrvexEngine::EventSystems
