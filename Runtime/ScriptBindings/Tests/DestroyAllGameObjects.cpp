// Runtime/ScriptBindings/Tests/DestroyAllGameObjects.cpp
#include "Runtime/ScriptBindings/Tests/DestroyAllGameObjects.h"

#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <vector>

namespace Orvex {

// Collects the instance ids of all game objects before destroying any, then looks each one up
// again at its turn; the second function goes on to the script assets.
void DestroyAllGameObjects() {
    DynamicArray<Object*> objects;
    Object::FindAllObjectsOfType(GameObject::kClassID, &objects, false);
    std::vector<int32_t> ids;
    for (Object* object : objects)
        ids.push_back(object->GetInstanceID());
    for (int32_t id : ids) {
        // An object destroyed along with its parent no longer resolves and is skipped, where a
        // stored pointer would dangle.
        if (GameObject* object = PPtr<GameObject>::Resolve(id))
            DestroyObjectHighLevel(object, true);
    }
}

void DestroyAllGameObjectsAndScripts(ScriptAssemblyManager& manager) {
    DestroyAllGameObjects();
    for (const PPtr<ScriptAsset>& script : manager.GetScripts())
        DestroyObjectHighLevel(PPtr<ScriptAsset>::Resolve(script.GetInstanceID()), true);
}

} // namespace Orvex
