// Runtime/ScriptBindings/Tests/DestroyAllGameObjects.h
#pragma once

namespace Orvex {

class ScriptAssemblyManager;

// Every game object of the process goes, those a test or benchmark made itself too, as a scene's
// end takes them; by id, as destroying a parent destroys its children.
void DestroyAllGameObjects();
// The same, then the script assets the manager's scripts made, as a scene's end takes them too.
void DestroyAllGameObjectsAndScripts(ScriptAssemblyManager& manager);

} // namespace Orvex
