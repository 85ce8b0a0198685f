// Runtime/ScriptBindings/CollisionBindings.h
#pragma once
// The script side's Collision objects: a new OrvexEngine.Collision with its ContactPoint array for
// each view physics hands over, the engine objects in it as their wrappers.
#include "Runtime/Dynamics/CollisionScriptBuilder.h"

namespace Orvex {

class ScriptCollisionBuilder : public CollisionScriptBuilder {
public:
    // Null while the engine assembly is not loaded.
    ScriptingObject* Build(const CollisionView& view) override;
};

// Installs the one builder in the module-interface registry.
void InstallCollisionScriptBuilder();

} // namespace Orvex
