// Runtime/ScriptBindings/ScriptObjectCreation.h
#pragma once

namespace Orvex {

class GameObject;
struct ScriptingObject;

// A new active game object with one Transform, named "New Game Object" for a null name.
GameObject* CreateGameObjectForScript(const char* name);
// Adds the component of the script-given type (an engine class by its name, or a script class,
// whose script asset is made when the engine has none) with what it requires; its script object,
// or null with the reason logged against the game object.
ScriptingObject* AddComponentForScript(GameObject& gameObject, ScriptingObject* systemType);

} // namespace Orvex
