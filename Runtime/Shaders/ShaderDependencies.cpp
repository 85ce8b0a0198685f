/*
 * Looks a shader up by name, either among the references a shader already stores or among all
 * loaded shader objects. A hit among the loaded ones is added to the stored list, so a later
 * list-only search for that name can find it.
 */
#include "Runtime/Shaders/ShaderDependencies.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace ShaderLang {

using namespace Orvex;

namespace {

bool HasName(const Shader* shader, const char* name) {
    return shader != nullptr && std::strcmp(shader->GetName(), name) == 0;
}

Shader* FindInList(const char* name, const ShaderDependencyList& shaders) {
    for (const PPtr<Shader>& reference : shaders) {
        Shader* shader = PPtr<Shader>::Resolve(reference.GetInstanceID());
        if (HasName(shader, name))
            return shader;
    }
    return nullptr;
}

Shader* FindLoaded(const char* name) {
    DynamicArray<Object*> objects;
    Object::FindAllObjectsOfType(Shader::kClassID, &objects, true);
    for (Object* object : objects)
        if (auto* shader = dynamic_cast<Shader*>(object); HasName(shader, name))
            return shader;
    return nullptr;
}

} // namespace

Shader* FindShaderForDependency(const char* name, ShaderDependencyList& shaders, bool searchListOnly) {
    // Held by value: the getter returns a reference to the shared string, so a reference would
    // show whatever the search wrote there and the restore below would do nothing.
    const std::string currentName = GetCurrentShaderName();
    Shader* shader = searchListOnly ? FindInList(name, shaders) : FindLoaded(name);
    if (shader != nullptr && !searchListOnly &&
        std::none_of(shaders.begin(), shaders.end(), [&](const PPtr<Shader>& reference) {
            // Compares instance IDs, so a shader already listed is not added twice.
            return reference.GetInstanceID() == shader->GetInstanceID();
        }))
        shaders.emplace_back(shader->GetInstanceID());
    SetCurrentShaderName(currentName);
    return shader;
}

} // namespace ShaderLang
