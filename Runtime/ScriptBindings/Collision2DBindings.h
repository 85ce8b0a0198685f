// Runtime/ScriptBindings/Collision2DBindings.h
#pragma once
// The script side's Collision2D objects: a new OrvexEngine.Collision2D with its ContactPoint2D array
// for each view 2D physics hands over, the engine objects in it as their wrappers.
#include "Runtime/Physics2D/Collision2DScriptBuilder.h"

namespace Orvex {

class ScriptCollision2DBuilder : public Collision2DScriptBuilder {
public:
    // Null while the engine assembly is not loaded.
    ScriptingObject* Build(const CollisionView& view) override;
};

// Installs the one builder in the module-interface registry.
void InstallCollision2DScriptBuilder();

} // namespace Orvex
