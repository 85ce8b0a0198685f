// Runtime/Dynamics/Tests/ClothClassRegistration.h
#pragma once
#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

namespace Orvex {

// The cloth classes and the renderers they work with, for the tests' and benchmarks' registries.
inline void RegisterClothTestClasses() {
    RegisterClothClassCallbacks();
    RegisterInteractiveClothClassCallbacks();
    RegisterSkinnedClothClassCallbacks();
    RegisterRendererClassCallbacks();
    RegisterSkinnedMeshRendererClassCallbacks();
    RegisterClothRendererClassCallbacks();
}

} // namespace Orvex
