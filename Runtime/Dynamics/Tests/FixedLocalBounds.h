// Runtime/Dynamics/Tests/FixedLocalBounds.h
#pragma once
// Renderers and meshes are not there for the physics tests: while one of these lives, every
// object's local bounds are the given box.
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"

namespace Orvex {

class FixedLocalBounds : public LocalBoundsServices {
public:
    explicit FixedLocalBounds(const AABB& bounds) : m_Bounds(bounds) {
        InstallModuleInterface<LocalBoundsServices>(this);
    }
    ~FixedLocalBounds() override { InstallModuleInterface<LocalBoundsServices>(nullptr); }

    bool GetLocalBoundsFromRendererOrMesh(const GameObject&, AABB& bounds) override {
        bounds = m_Bounds;
        return true;
    }

private:
    AABB m_Bounds;
};

} // namespace Orvex
