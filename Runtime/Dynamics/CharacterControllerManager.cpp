/*
 * Keeps the kit's controller manager and the allocator it was created on together in one global
 * pair, so that both are made and dropped as a unit.
 */
#include "Runtime/Dynamics/CharacterControllerManager.h"

#include "Platform/PhysicsKit/KitControllerManager.h"
#include "Runtime/Dynamics/ControllerManagerAllocator.h"

#include <memory>

namespace Orvex {

namespace {

struct ControllerManagerParts {
    std::unique_ptr<ControllerManagerAllocator> allocator;
    Kit::ControllerManager* manager = nullptr;
};

ControllerManagerParts g_Controllers;

} // namespace

void CreateCharacterControllerManager() {
    g_Controllers.allocator = std::make_unique<ControllerManagerAllocator>();
    g_Controllers.manager = Kit::CreateControllerManager(*g_Controllers.allocator);
}

void ReleaseCharacterControllerManager() {
    if (g_Controllers.manager != nullptr)
        Kit::ReleaseControllerManager(g_Controllers.manager);
    g_Controllers.manager = nullptr;
    // Dropped last: the manager was created on this allocator, which therefore has to outlive the
    // manager's release.
    g_Controllers.allocator.reset();
}

Kit::ControllerManager* GetCharacterControllerManager() {
    return g_Controllers.manager;
}

} // namespace Orvex
