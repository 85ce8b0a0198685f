/*
 * Finds or rebuilds a material from an instance ID that the caller holds, which is the only state:
 * resolving writes the new ID back through the reference and destroying sets it to 0.
 */
#include "Runtime/Camera/BuiltinMaterial.h"

#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace Orvex {

namespace {

// Hidden and never saved, as every material the engine makes for itself.
constexpr uint32_t kBuiltinMaterialHideFlags = 13;

} // namespace

Material* ResolveBuiltinMaterial(int32_t& instanceID, const char* shaderName, const char* resourceName) {
    if (Material* material = PPtr<Material>::Resolve(instanceID)) {
        // A material that outlived its shader is destroyed before its ID is overwritten; otherwise
        // nothing here could reach it again.
        if (PPtr<Shader>::Resolve(material->GetShaderPPtr().GetInstanceID()) != nullptr)
            return material;
        DestroySingleObject(material);
    }
    instanceID = 0;
    Shader* shader = Shader::Find(shaderName);
    if (shader == nullptr)
        shader = Shader::Find(resourceName);
    if (shader == nullptr)
        return nullptr;
    // Creation can fail too; the ID then stays 0 and the next call tries again.
    Material* material = Material::CreateMaterial(*shader, kBuiltinMaterialHideFlags);
    instanceID = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

void DestroyBuiltinMaterial(int32_t& instanceID) {
    if (Material* material = PPtr<Material>::Resolve(instanceID))
        DestroySingleObject(material);
    instanceID = 0;
}

} // namespace Orvex
