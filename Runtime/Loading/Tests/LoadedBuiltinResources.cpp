/*
 * Takes down what loading the built-in resources left alive and then replaces the table. The
 * manager goes last because the loop reads its resource list to find the objects.
 */
#include "Runtime/Loading/Tests/LoadedBuiltinResources.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace Orvex {

void DestroyLoadedBuiltinResources() {
    if (Material* material = Material::GetDefaultMaterial())
        DestroySingleObject(material);
    Shader::SetErrorShader(nullptr);
    for (const BuiltinResourceManager::Resource& resource : GetBuiltinResourceManager().GetResources()) {
        LockObjectIDMapMutex();
        Object* object = FindObjectInIDMapLocked(resource.instanceID);
        UnlockObjectIDMapMutex();
        // The lookup gives null for an entry that has no live object.
        if (object != nullptr)
            DestroySingleObject(object);
    }
    DestroyBuiltinResourceManager();
    CreateBuiltinResourceManager();
}

} // namespace Orvex
