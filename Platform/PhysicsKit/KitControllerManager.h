// Platform/PhysicsKit/KitControllerManager.h
#pragma once
#include "Platform/PhysicsKit/KitControllerTypes.h"

#include <cstddef>
#include <vector>

namespace Orvex::Kit {

class Actor;
class CapsuleController;
class Scene;
class UserAllocator;

// Owns the character controllers, made in the allocator it was given.
class ControllerManager {
public:
    explicit ControllerManager(UserAllocator& allocator) : m_Allocator(allocator) {}
    ~ControllerManager();
    ControllerManager(const ControllerManager&) = delete;
    ControllerManager& operator=(const ControllerManager&) = delete;

    // Null for a descriptor the kit refuses or a capsule the scene cannot hold.
    CapsuleController* createController(Scene& scene, const CapsuleControllerDesc& desc);
    void releaseController(CapsuleController& controller);
    size_t getNbControllers() const { return m_Controllers.size(); }
    // The controller whose capsule the actor is, or null.
    CapsuleController* findController(const Actor& actor) const;

private:
    UserAllocator& m_Allocator;
    std::vector<CapsuleController*> m_Controllers;
};

ControllerManager* CreateControllerManager(UserAllocator& allocator);
// Releases the controllers still made, then the manager.
void ReleaseControllerManager(ControllerManager* manager);

} // namespace Orvex::Kit
