// Runtime/ScriptBindings/ControllerHitBindings.h
#pragma once
// The script side's ControllerColliderHit objects: a new one for each shape a character
// controller's move touched, the engine objects in it as their wrappers.
#include "Runtime/Dynamics/ControllerHitScriptBuilder.h"

namespace Orvex {

class ScriptControllerHitBuilder : public ControllerHitScriptBuilder {
public:
    // Null while the engine assembly is not loaded.
    ScriptingObject* Build(const HitView& view) override;
};

// Installs the one builder in the module-interface registry.
void InstallControllerHitScriptBuilder();

} // namespace Orvex
