// Runtime/ScriptBindings/Tests/DestroyAllGameObjects.h
#pragma once

namespace Orvex {

// Every game object of the process goes, those a test or benchmark made itself too, as a scene's
// end takes them; by id, as destroying a parent destroys its children.
void DestroyAllGameObjects();

} // namespace Orvex
