/*
 * Creates, finds and destroys capsule controllers in memory taken from the caller's allocator. The
 * list of pointers is the one record of what is alive: creation appends to it, and release acts on
 * a controller found there. The manager itself comes from plain new, so it goes through delete,
 * whose destructor empties the list first.
 */
#include "Platform/PhysicsKit/KitControllerManager.h"

#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitCapsuleController.h"
#include "Platform/PhysicsKit/KitScene.h"

#include <algorithm>
#include <new>

namespace Orvex::Kit {

ControllerManager::~ControllerManager() {
    // releaseController erases the entry it is given, so the list shrinks each round and the loop
    // ends.
    while (!m_Controllers.empty())
        releaseController(*m_Controllers.back());
}

CapsuleController* ControllerManager::createController(Scene& scene, const CapsuleControllerDesc& desc) {
    CallRecord::Add("createController", desc.slopeLimit, desc.skinWidth, desc.stepOffset, desc.radius,
                    desc.height, desc.interactionFlag, desc.climbingMode);
    if (!desc.isValid())
        return nullptr;
    void* memory = m_Allocator.malloc(sizeof(CapsuleController));
    if (memory == nullptr)
        return nullptr;
    auto* controller = new (memory) CapsuleController(*this, scene, desc);
    // A controller without an actor never enters the list, so it is destroyed by hand and its
    // memory returned here.
    if (controller->getActor() == nullptr) {
        controller->~CapsuleController();
        m_Allocator.free(memory);
        return nullptr;
    }
    m_Controllers.push_back(controller);
    return controller;
}

void ControllerManager::releaseController(CapsuleController& controller) {
    CallRecord::Add("releaseController");
    const auto found = std::find(m_Controllers.begin(), m_Controllers.end(), &controller);
    if (found == m_Controllers.end())
        return;
    m_Controllers.erase(found);
    // Placement new built the object, so the destructor runs explicitly before the allocator takes
    // the memory back.
    controller.~CapsuleController();
    m_Allocator.free(&controller);
}

CapsuleController* ControllerManager::findController(const Actor& actor) const {
    for (CapsuleController* controller : m_Controllers)
        if (controller->getActor() == &actor)
            return controller;
    return nullptr;
}

ControllerManager* CreateControllerManager(UserAllocator& allocator) {
    CallRecord::Add("CreateControllerManager");
    return new ControllerManager(allocator);
}

void ReleaseControllerManager(ControllerManager* manager) {
    CallRecord::Add("ReleaseControllerManager");
    delete manager;
}

} // namespace Orvex::Kit
